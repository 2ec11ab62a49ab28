#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sl {

using AnalyticsValue = std::variant<std::int64_t, double, bool, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

// The analytics service: custom events with named, typed values. Sending
// never fails as far as the game can tell.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& values) = 0;
};

}  // namespace sl
