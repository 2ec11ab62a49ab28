#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/Services.h"

namespace sl {

// Where the --trace lines go (each scene load, each screen that becomes active): a reader
// of a run's output, or a test that follows the screens.
class TraceLog {
public:
    explicit TraceLog(std::function<void(const std::string&)> sink) : sink_(std::move(sink)) {}

    void Line(const std::string& line) const
    {
        if (sink_) sink_(line);
    }

private:
    std::function<void(const std::string&)> sink_;
};

// Hands the line to the run's trace; a run without one drops it.
inline void Trace(const Services& services, const std::string& line)
{
    if (services.trace) services.trace->Line(line);
}

}  // namespace sl
