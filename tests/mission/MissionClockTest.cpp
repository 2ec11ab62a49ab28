/*
 * Pins down the mission countdown, whose state travels as label text such as "3:30". Starting
 * minutes become a time, the time becomes text, and a tick reads that text back, takes one second
 * off and writes it again. The checks for the end and for the last minute look at the text itself,
 * so its exact format is part of the contract.
 */
#include "mission/MissionClock.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace sl {
namespace {

TEST(MissionClock, StartsAtExactlyTheGivenMinutes)
{
    struct Case {
        double minutes;
        const char* text;
    };
    // The fraction is a share of sixty seconds: 5.25 gives 0.25 × 60 = 15, hence "5:15". A
    // negative start is held at "0:00".
    const Case cases[] = {{5.25, "5:15"}, {3.5, "3:30"}, {6.75, "6:45"}, {6, "6:00"}, {0.25, "0:15"},
                          {7.5, "7:30"},  {12, "12:00"}, {0, "0:00"},    {-1, "0:00"}};
    for (const Case& c : cases) EXPECT_EQ(ClockText(ClockStart(c.minutes)), c.text) << c.minutes;
}

TEST(MissionClock, WritesTwoDigitSeconds)
{
    EXPECT_EQ(ClockText({3, 5}), "3:05");
    EXPECT_EQ(ClockText({0, 59}), "0:59");
    EXPECT_EQ(ClockText({10, 0}), "10:00");
}

TEST(MissionClock, ReadsItsOwnLabelBack)
{
    EXPECT_EQ(ParseClock("5:15"), (ClockTime{5, 15}));
    EXPECT_EQ(ParseClock("0:05"), (ClockTime{0, 5}));
    // Reading is looser than writing: one-digit seconds are accepted, though ClockText would write
    // "3:05".
    EXPECT_EQ(ParseClock("3:5"), (ClockTime{3, 5}));
    for (const char* bad : {"", "5", ":15", "5:", "a:10", "5:1x", "-1:00", "1:-5", " 1:00"})
        EXPECT_FALSE(ParseClock(bad).has_value()) << bad;
}

TEST(MissionClock, TicksOneSecondAndBorrowsAMinute)
{
    struct Case {
        ClockTime from;
        const char* to;
    };
    // A whole minute borrows, so 1:00 becomes 0:59, while 0:00 stays put instead of going
    // negative.
    const Case cases[] = {{{1, 0}, "0:59"}, {{0, 1}, "0:00"},  {{5, 15}, "5:14"},
                          {{3, 0}, "2:59"}, {{0, 10}, "0:09"}, {{0, 0}, "0:00"}};
    for (const Case& c : cases) EXPECT_EQ(ClockText(Tick(c.from)), c.to) << ClockText(c.from);
}

TEST(MissionClock, RunsDownThroughItsLabelToZero)
{
    const std::regex form(R"(\d+:\d\d)");
    std::string label = ClockText(ClockStart(3.5));
    int ticks = 0;
    int firstCue = -1;
    // The cap turns a label that never reaches zero into a failed check instead of an endless
    // loop.
    while (!IsClockOver(label) && ticks < 1000) {
        label = ClockText(Tick(*ParseClock(label)));
        ++ticks;
        ASSERT_TRUE(std::regex_match(label, form)) << label;
        ASSERT_LT(ParseClock(label)->seconds, 60) << label;
        if (firstCue < 0 && IsLastMinute(label)) firstCue = ticks;
    }
    EXPECT_EQ(label, "0:00");
    // 3:30 is 3 × 60 + 30 = 210 seconds, and "0:59" is reached after 210 - 59 = 151 of them.
    EXPECT_EQ(ticks, 210);
    EXPECT_EQ(firstCue, 151);  // the cue starts at "0:59"
}

TEST(MissionClock, EndsAndCuesOnTheLabelText)
{
    EXPECT_TRUE(IsClockOver("0:00"));
    EXPECT_FALSE(IsClockOver("0:01"));
    EXPECT_FALSE(IsClockOver("00:00"));
    EXPECT_TRUE(IsLastMinute("0:30"));
    EXPECT_FALSE(IsLastMinute("1:00"));
    // This label contains "0:" too, so the test has to look at the start of the text.
    EXPECT_FALSE(IsLastMinute("10:00"));
    EXPECT_FALSE(IsLastMinute(""));
}

}  // namespace
}  // namespace sl
