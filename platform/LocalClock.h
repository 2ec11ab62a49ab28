#pragma once

#include "platform/LocalDate.h"

namespace sl {

// The device's local calendar.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDate Today() const = 0;
};

}  // namespace sl
