/*
 * Checks calendar days as plain values: their ordering, strict parsing from ISO text and signed
 * day counts, with no state shared between cases.
 */
#include "platform/LocalDate.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(LocalDate, ComparesYearThenMonthThenDay)
{
    EXPECT_LT((LocalDate{2024, 12, 31}), (LocalDate{2025, 1, 1}));
    EXPECT_LT((LocalDate{2025, 1, 31}), (LocalDate{2025, 2, 1}));
    EXPECT_EQ((LocalDate{2025, 2, 3}), (LocalDate{2025, 2, 3}));
}

TEST(LocalDate, ParsesIsoDays)
{
    EXPECT_EQ(ParseLocalDate("2024-02-29"), (LocalDate{2024, 2, 29}));
    EXPECT_EQ(ParseLocalDate("2025-01-01"), (LocalDate{2025, 1, 1}));
}

TEST(LocalDate, RejectsAnythingElse)
{
    // Wrong separators, missing zeros, signs, trailing text and impossible days all give nullopt;
    // 2025-02-29 fails because 2025 is not a leap year.
    for (const char* text : {"", "2025-1-01", "2025/01/01", "2025-02-29", "2025-13-01", "2025-00-10", "2025-01-32",
                             "20250101", "2025-01-01x", "+025-01-01", "2025--1-01"})
        EXPECT_EQ(ParseLocalDate(text), std::nullopt) << text;
}

TEST(LocalDate, DaysBetween)
{
    EXPECT_EQ(DaysBetween({2024, 12, 31}, {2025, 1, 1}), 1);
    EXPECT_EQ(DaysBetween({2024, 2, 28}, {2024, 3, 1}), 2);
    // The count is negative when the second day is the earlier one, and 366 because the span
    // includes 29 February 2024.
    EXPECT_EQ(DaysBetween({2025, 1, 1}, {2024, 1, 1}), -366);
    EXPECT_EQ(DaysBetween({2025, 3, 1}, {2025, 3, 1}), 0);
}

}  // namespace
}  // namespace sl
