/*
 * Checks the ladder that turns mission wins into ranks and weapons. LevelUpDue needs both the
 * right mission and the rank just below the step, while RankStepOf looks a step up by mission
 * alone and RankStepGiving by weapon. An empty result means there is no such step.
 */
#include "mission/RankLadder.h"

#include <gtest/gtest.h>

#include "mission/MissionCatalogue.h"

namespace sl {
namespace {

TEST(RankLadder, RowsClimbOneRankAtATime)
{
    // A row's index is the rank it starts from, so the rows must stay in order and without gaps.
    for (int i = 0; i < kTopRank; ++i) {
        EXPECT_EQ(kRankLadder[i].rankHeld, i);
        EXPECT_EQ(kRankLadder[i].rankAfter, i + 1);
    }
}

// A weapon of 0 with an empty title stands for a step that gives a rank and no weapon.
TEST(RankLadder, FirstWinOfALadderMissionGrantsItsStep)
{
    struct Case {
        int mission, rankHeld, rankAfter, weapon;
        const char* title;
    };
    const Case cases[] = {{2, 0, 1, 0, ""},       {5, 1, 2, 0, ""},       {7, 2, 3, 6, "SNIPER"},
                          {19, 5, 6, 7, "SW-36"}, {43, 11, 12, 8, "MP7"}, {51, 13, 14, 11, "SAWEDOFF"},
                          {55, 14, 15, 0, ""}};
    for (const Case& c : cases) {
        const auto step = LevelUpDue(c.mission, c.rankHeld);
        ASSERT_TRUE(step.has_value()) << c.mission;
        EXPECT_EQ(step->rankAfter, c.rankAfter);
        EXPECT_EQ(step->weaponGiven, c.weapon);
        EXPECT_EQ(step->weaponTitle, c.title);
    }
}

// Mission 7 belongs to rank 2, so neither a player already at 3 nor one still at 1 gets its step.
// Mission 3 has no step, and 0 and 61 must come back empty too.
TEST(RankLadder, NoStepOffTheLadderOrAtTheWrongRank)
{
    EXPECT_FALSE(LevelUpDue(2, 1).has_value());  // mission 2 won again
    EXPECT_FALSE(LevelUpDue(7, 3).has_value());
    EXPECT_FALSE(LevelUpDue(7, 1).has_value());
    EXPECT_FALSE(LevelUpDue(3, 2).has_value());
    EXPECT_FALSE(RankStepOf(3).has_value());
    EXPECT_FALSE(RankStepOf(0).has_value());
    EXPECT_FALSE(RankStepOf(61).has_value());
    for (int m = 1; m <= kMissionCount; ++m) EXPECT_FALSE(LevelUpDue(m, kTopRank).has_value()) << m;
}

// The second pass starts at the top rank, so it must add no steps. Since a step raises the rank by
// one, the steps taken equal kTopRank.
TEST(RankLadder, TheCampaignReachesRankFifteenOnceAndReplaysGrantNothing)
{
    int rank = 0;
    int steps = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int m = 1; m <= kMissionCount; ++m) {
            if (const auto step = LevelUpDue(m, rank)) {
                rank = step->rankAfter;
                ++steps;
            }
        }
        EXPECT_EQ(rank, kTopRank);
    }
    EXPECT_EQ(steps, kTopRank);
}

TEST(RankLadder, ShopFindsTheRankThatGivesAWeapon)
{
    EXPECT_EQ(RankStepGiving(6)->rankAfter, 3);
    EXPECT_EQ(RankStepGiving(7)->rankAfter, 6);
    EXPECT_EQ(RankStepGiving(8)->rankAfter, 12);
    EXPECT_EQ(RankStepGiving(11)->rankAfter, 14);
    EXPECT_FALSE(RankStepGiving(3).has_value());
    // 0 marks steps without a weapon, such as mission 2's, so asking for it must not return one of
    // them.
    EXPECT_FALSE(RankStepGiving(0).has_value());
}

TEST(RankLadder, MissionsSevenAndFortyThreePayABonusAndALevelUp)
{
    for (int m : {7, 43}) {
        EXPECT_NE(Bonus(m).kind, GadgetKind::None) << m;
        EXPECT_TRUE(RankStepOf(m).has_value()) << m;
    }
}

}  // namespace
}  // namespace sl
