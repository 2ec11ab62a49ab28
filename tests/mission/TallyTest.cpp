/*
 * Checks the arithmetic behind the result screen: row texts, the total, its count-up, mission
 * unlocking and the bonus card. Rows are plain text that is both written and read back, so the
 * exact form "= number" matters. Bonus texts are parsed the same way to get a count and a picture.
 */
#include "mission/Tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace sl {
namespace {

constexpr const char* kStartRow = "= 0";  // the template's form: one "=", one blank, an integer

// The sum is 300 + 40 + 25 + 0 + 64 = 429. A count of zero leaves its row as it was, without
// writing a product.
TEST(Tally, WonMissionFillsTheRowsAndPaysTheirSum)
{
    const TallyCounts counts{3, 2, 1, 0, 64};
    EXPECT_EQ(FilledRowText(RewardRow::Kills, counts.kills, kStartRow), "3 × 100 = 300");
    EXPECT_EQ(FilledRowText(RewardRow::Headshots, counts.headshots, kStartRow), "2 × 20 = 40");
    EXPECT_EQ(FilledRowText(RewardRow::Bombs, counts.bombs, kStartRow), "1 × 25 = 25");
    EXPECT_EQ(FilledRowText(RewardRow::Points, counts.points, kStartRow), kStartRow);
    EXPECT_EQ(FilledRowText(RewardRow::Health, counts.health, kStartRow), "64 × 1 = 64");
    EXPECT_EQ(TallyTotal(counts), 429);
}

// A value needs "=", one blank and an integer that ends the text. Anything else reads as 0,
// including "=300" without a blank and "= 3 0" with a second one.
TEST(Tally, RowsReadBackTheirValue)
{
    EXPECT_EQ(RowValue("= 0"), 0);
    EXPECT_EQ(RowValue("3 × 100 = 300"), 300);
    EXPECT_EQ(RowValue("= 7"), 7);
    for (const char* unreadable : {"", "300", "=", "= x", "=300", "= 3 0"})
        EXPECT_EQ(RowValue(unreadable), 0) << unreadable;
}

// The number already in a row is added to: 64 × 1 + 7 = 71. The total takes the starting values in
// the order of the counts, so 7 under points lifts 429 to 436.
TEST(Tally, RowsStartFromWhateverTheTemplateHolds)
{
    EXPECT_EQ(FilledRowText(RewardRow::Health, 64, "Health = 7"), "64 × 1 = 71");
    EXPECT_EQ(FilledRowText(RewardRow::Points, 0, "= 7"), "= 7");
    EXPECT_EQ(TallyTotal({3, 2, 1, 0, 64}, {0, 0, 0, 7, 0}), 436);
}

// Health below zero counts as none, so it can't lower the total.
TEST(Tally, RowsWithoutARewardAddNothing)
{
    EXPECT_EQ(FilledRowText(RewardRow::Health, -5, kStartRow), kStartRow);
    EXPECT_EQ(TallyTotal({0, 0, 0, 0, -5}), 0);
    EXPECT_EQ(TallyTotal({}), 0);
}

// 347 becomes 34 tens, one five and two ones. What is left after the tens is below ten, so there
// is never more than one five. A negative total gives no steps.
TEST(Tally, TotalCountsUpByTensThenAFiveThenOnes)
{
    struct Case {
        int total, tens, fives, ones;
    };
    const Case cases[] = {{347, 34, 1, 2}, {429, 42, 1, 4}, {10, 1, 0, 0}, {9, 0, 1, 4},
                          {15, 1, 1, 0},   {4, 0, 0, 4},    {0, 0, 0, 0},  {-5, 0, 0, 0}};
    for (const Case& c : cases) {
        const auto steps = CountUpSteps(c.total);
        EXPECT_EQ(std::ranges::count(steps, 10), c.tens) << c.total;
        EXPECT_EQ(std::ranges::count(steps, 5), c.fives) << c.total;
        EXPECT_EQ(std::ranges::count(steps, 1), c.ones) << c.total;
        // Matching sizes rule out steps of any other value, and the sort check puts larger steps
        // first.
        EXPECT_EQ(static_cast<int>(steps.size()), c.tens + c.fives + c.ones) << c.total;
        EXPECT_TRUE(std::ranges::is_sorted(steps, std::greater<>{})) << c.total;
        EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), std::max(c.total, 0)) << c.total;
    }
}

// The won mission comes first, then the number unlocked. Winning mission 3 again with 5 unlocked
// changes nothing, and there is no cap here: 60 gives 61.
TEST(Tally, OnlyAWinOfTheHighestUnlockedMissionUnlocksTheNext)
{
    EXPECT_EQ(UnlockedMissionsAfterWin(5, 5), 6);
    EXPECT_EQ(UnlockedMissionsAfterWin(3, 5), 5);
    EXPECT_EQ(UnlockedMissionsAfterWin(60, 60), 61);
}

// The count and picture are read from the text, not from the bonus. Grenades take pictures 2 to 4
// and adrenaline starts at 5; an empty text gives count 0 and picture -1.
TEST(Tally, BonusCardTextCountAndPicture)
{
    struct Case {
        int mission;
        const char* text;
        int count, picture;
    };
    const Case cases[] = {
        {1, "YOU'VE GOT<size=150><color=#FFA600> 1 </color></size>GRENADE", 1, 2},
        {7, "YOU'VE GOT<size=150><color=#FFA600> 2 </color></size>GRENADE", 2, 3},
        {2, "YOU'VE GOT<size=150><color=#FFA600> 1 </color></size>ADRENALINE", 1, 5},
        {4, "YOU'VE GOT<size=150><color=#FFA600> 2 </color></size>ADRENALINE", 2, 6},
        {5, "", 0, -1},
        {61, "", 0, -1},
    };
    for (const Case& c : cases) {
        const std::string text = BonusText(Bonus(c.mission));
        EXPECT_EQ(text, c.text) << c.mission;
        EXPECT_EQ(BonusCount(text), c.count) << c.mission;
        EXPECT_EQ(BonusPictureChild(text), c.picture) << c.mission;
    }
    // These texts are written out to reach counts and names that the missions above don't give:
    // four grenades or an unknown item have no picture.
    EXPECT_EQ(BonusPictureChild("YOU'VE GOT<size=150><color=#FFA600> 3 </color></size>GRENADE"), 4);
    EXPECT_EQ(BonusPictureChild("YOU'VE GOT<size=150><color=#FFA600> 4 </color></size>GRENADE"), -1);
    EXPECT_EQ(BonusPictureChild("YOU'VE GOT<size=150><color=#FFA600> 1 </color></size>MEDKIT"), -1);
}

// With no soldiers the kill count is zero, which leaves 75 for bombs, 75 for points and 100 for
// health: 250.
TEST(Tally, MissionTenPaysForItsObjectivesAndHealthOnly)
{
    const TallyCounts counts{KillTarget(10), 0, Mission(10).bombs, static_cast<int>(Mission(10).capturePoints.size()),
                             100};
    EXPECT_EQ(TallyTotal(counts), 3 * 25 + 3 * 25 + 100);
}

}  // namespace
}  // namespace sl
