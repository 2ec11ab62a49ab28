#pragma once

#include <optional>

#include "platform/LocalClock.h"

namespace sl {

// Today's date on the machine's local calendar, unless a date has been set
// (the command line's --date, a scenario's `date`).
class DeviceClock : public LocalClock {
public:
    LocalDate Today() const override;
    void SetDate(std::optional<LocalDate> date) { fixed_ = date; }

private:
    std::optional<LocalDate> fixed_;
};

}  // namespace sl
