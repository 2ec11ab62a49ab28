#include "mission/LabelNumbers.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

// The rules differ on purpose: a counter's label must be exactly its form, while the tally
// total is read up to the first thing that is not a digit.
TEST(LabelNumbers, EachLabelIsReadByItsOwnRule)
{
    const struct {
        const char* text;
        int kills, row, total;
    } cases[] = {
        {"64", 64, 0, 64},         {"-3", -3, 0, -3},         {"3 / 7", 3, 0, 3}, {"5 × 100 = 500", 5, 500, 5},
        {"2 × 20 = 40x", 2, 0, 2}, {"679 gold", 679, 0, 679}, {"x12", 0, 0, 0},   {"", 0, 0, 0},
        {"99999999999", 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KillCount(c.text), c.kills) << c.text;
        EXPECT_EQ(RowValue(c.text), c.row) << c.text;
        EXPECT_EQ(TotalValue(c.text), c.total) << c.text;
    }
    EXPECT_EQ(ClockField("05"), 5);
    for (const char* bad : {"", "-1", "5s", " 5"}) EXPECT_FALSE(ClockField(bad).has_value()) << bad;
}

}  // namespace
}  // namespace sl
