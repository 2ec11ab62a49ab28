#pragma once

#include "platform/LocalClock.h"

namespace sl::test {

// The local date the tests and benchmarks see, whatever the machine's: 10 March 2026 unless set.
class FixedClock : public LocalClock {
public:
    LocalDate today{2026, 3, 10};
    LocalDate Today() const override { return today; }
};

}  // namespace sl::test
