#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Accessibility.h"

namespace sl {

// The accessibility settings in a file of the desktop's settings folder: "key = value" a line,
// "#" starting a comment. A value it cannot take is reported and left at its default; a line
// it does not know is reported and written back as it was, so nothing the player wrote is lost.
class AccessibilityFile : public AccessibilityStore {
public:
    static constexpr char kFileName[] = "accessibility.conf";

    struct Parsed {
        AccessibilitySettings settings;
        std::vector<std::string> problems;   // "FILE:LINE: reason"
        std::vector<std::string> keptLines;  // lines it does not understand, in order
    };
    static Parsed Parse(std::string_view text, const std::string& fileName);
    static std::string Format(const AccessibilitySettings& settings, const std::vector<std::string>& keptLines);

    // Reads the file in `folder` when there is one; nothing is written until a change.
    explicit AccessibilityFile(std::string folder);

    const AccessibilitySettings& Current() const override { return settings_; }
    void Change(const AccessibilitySettings& settings) override;

    // What reading or writing the file ran into, one line each, for the caller to report.
    std::vector<std::string> TakeProblems() { return std::move(problems_); }
    std::string Path() const { return folder_ + "/" + kFileName; }

private:
    std::string folder_;
    AccessibilitySettings settings_;
    std::vector<std::string> keptLines_;
    std::vector<std::string> problems_;
    bool writeFailed_ = false;
};

}  // namespace sl
