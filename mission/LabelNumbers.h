#pragma once

#include <optional>
#include <string_view>

namespace sl {

// Numbers kept in labels and read back out of them. Each label has its own rule, named for
// the label; this is the one place those rules live.

// The kill counter "3 / 7": its first word as a whole number; 0 when that is not one.
int KillCount(std::string_view killLabel);
// A tally row "5 × 100 = 500": the whole number after "= "; 0 when there is none.
int RowValue(std::string_view rowLabel);
// The tally's total "679": its leading decimal number; 0 when it has none.
int TotalValue(std::string_view totalLabel);
// One field of the mission clock "3:05": plain digits, nothing for anything else.
std::optional<int> ClockField(std::string_view field);

}  // namespace sl
