#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Analytics.h"

namespace sl {

// Analytics kept on the device: one JSON object a line, {"event": name,
// value names: typed values}, appended to a file in the data folder. A value
// named "event" cannot replace the event's name. Lines the file refuses are
// kept and written ahead of the next event; the first failure is reported
// once, and the game never notices either way.
class AnalyticsLog : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Lines held back while the file cannot be written; older ones go first.
    static constexpr std::size_t kMaxUnwritten = 1000;
    // The file is let grow to this, then kept as the one older file ("analytics.jsonl.1").
    static constexpr std::uint64_t kMaxFileBytes = 1024 * 1024;
    static constexpr const char* kOlderSuffix = ".1";

    explicit AnalyticsLog(std::string path);
    AnalyticsLog(std::string path, std::ostream& errors);

    void CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& values) override;

    // The dump's window on the run: the most recent events, oldest first.
    static constexpr std::size_t kRecentEvents = 200;

    const std::deque<nlohmann::json>& Events() const { return events_; }
    std::size_t Unwritten() const { return unwritten_.size(); }

private:
    bool WriteUnwritten();
    bool RotateIfFull(int fd, std::size_t adding);

    std::string path_;
    std::ostream& errors_;
    std::deque<nlohmann::json> events_;
    std::deque<std::string> unwritten_;
    bool reported_ = false;
    std::string lastError_;
};

}  // namespace sl
