#include "services/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "services/RegularFile.h"

namespace sl {

namespace {

nlohmann::json EventJson(const std::string& name, const std::vector<AnalyticsParameter>& values)
{
    nlohmann::json event = nlohmann::json::object();
    for (const AnalyticsParameter& value : values)
        std::visit([&](const auto& v) { event[value.name] = v; }, value.value);
    event["event"] = name;
    return event;
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::string path) : AnalyticsLog(std::move(path), std::cerr) {}

AnalyticsLog::AnalyticsLog(std::string path, std::ostream& errors) : path_(std::move(path)), errors_(errors) {}

void AnalyticsLog::CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& values)
{
    nlohmann::json event = EventJson(name, values);
    // Text that is not UTF-8 is replaced, not thrown at the game.
    unwritten_.push_back(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    if (unwritten_.size() > kMaxUnwritten) unwritten_.pop_front();
    events_.push_back(std::move(event));
    if (events_.size() > kRecentEvents) events_.pop_front();

    if (WriteUnwritten() || reported_) return;
    reported_ = true;
    errors_ << "strikeline: analytics: cannot write " << lastError_
            << " (events are kept and written when it can be)\n";
}

// The log is kept to two files: once this one would pass the limit it becomes the older one.
bool AnalyticsLog::RotateIfFull(int fd, std::size_t adding)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size == 0 || size + adding <= kMaxFileBytes) return false;
    return ::rename(path_.c_str(), (path_ + kOlderSuffix).c_str()) == 0;
}

bool AnalyticsLog::WriteUnwritten()
{
    // Not a FIFO, a device or a link: such a file would hang the game or write elsewhere.
    regular_file::Opened file = regular_file::Open(path_, regular_file::Links::Refuse, true);
    if (file && RotateIfFull(file.Fd(), unwritten_.front().size()))
        file = regular_file::Open(path_, regular_file::Links::Refuse, true);
    if (!file) {
        lastError_ = file.Error();
        return false;
    }
    const int fd = file.Fd();
    // One write a line: appends of whole lines never interleave.
    while (!unwritten_.empty()) {
        const std::string& line = unwritten_.front();
        const off_t lineStart = lseek(fd, 0, SEEK_END);
        const ssize_t written = write(fd, line.data(), line.size());
        if (written != static_cast<ssize_t>(line.size())) {
            const int error = written < 0 ? errno : ENOSPC;
            // A half line would spoil the file for every reader; the whole line is tried again later.
            if (written > 0 && lineStart >= 0) {
                [[maybe_unused]] const int cut = ftruncate(fd, lineStart);
            }
            lastError_ = path_ + ": " + std::strerror(error);
            return false;
        }
        unwritten_.pop_front();
    }
    return true;
}

}  // namespace sl
