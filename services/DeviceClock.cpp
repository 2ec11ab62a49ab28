/*
 * Answers with the set date first, else converts the system time through localtime_r, whose years
 * count from 1900 and months from 0.
 */
#include "services/DeviceClock.h"

#include <ctime>

namespace sl {

LocalDate DeviceClock::Today() const
{
    if (fixed_) return *fixed_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace sl
