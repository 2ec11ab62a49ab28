/*
 * Checks the mission list's rules as plain functions of a mission number and the unlocked count,
 * with no scene. Missions run from 1 to 60, while the count can reach 61, which means the whole
 * campaign is won. Preselection feeds both the scroll offset and the selection, so several tests
 * chain these calls as the menu needs them.
 */
#include "menus/MissionList.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(MissionList, ScrollOffsets)
{
    struct Case {
        int first, last, offset;
    };
    // The first twelve missions need no scrolling, and each further group of three adds 323.
    // Mission 20 lies in the third such group, giving 3 * 323 = 969.
    const Case cases[] = {
        {1, 12, 0}, {13, 15, 323}, {16, 18, 646}, {19, 21, 969}, {55, 57, 4845}, {58, 60, 5168},
    };
    for (const Case& c : cases)
        for (int m = c.first; m <= c.last; ++m) EXPECT_EQ(AdjustScrollValue(m), c.offset) << m;
}

TEST(MissionList, NoScrollForNumbersThatAreNoMission)
{
    for (int m : {-5, 0, 61, 1000}) EXPECT_EQ(AdjustScrollValue(m), 0) << m;
}

TEST(MissionList, TwentyUnlockedShiftsByNineHundredSixtyNine)
{
    // The opening scrolls to the preselected mission, which for 20 unlocked is mission 20.
    EXPECT_EQ(PreselectedMission(20), 20);
    EXPECT_EQ(AdjustScrollValue(PreselectedMission(20)), 969);
}

TEST(MissionList, StatesFromUnlockedMissions)
{
    // A mission below the count is won, the one equal to it is open, and those above it are
    // locked.
    EXPECT_EQ(MissionStateOf(19, 20), MissionState::Won);
    EXPECT_EQ(MissionStateOf(20, 20), MissionState::Open);
    EXPECT_EQ(MissionStateOf(21, 20), MissionState::Locked);
    EXPECT_EQ(MissionStateOf(1, 1), MissionState::Open);
    EXPECT_EQ(MissionStateOf(2, 1), MissionState::Locked);
}

TEST(MissionList, FirstRunPreselectsMissionOneUnscrolledAndPlayable)
{
    EXPECT_EQ(PreselectedMission(1), 1);
    EXPECT_EQ(AdjustScrollValue(PreselectedMission(1)), 0);
    EXPECT_TRUE(IsMissionPlayable(1, 1));
    EXPECT_FALSE(IsMissionPlayable(2, 1));
}

TEST(MissionList, CampaignWonPreselectsMissionSixtyForReplay)
{
    EXPECT_EQ(PreselectedMission(61), 60);
    EXPECT_EQ(AdjustScrollValue(PreselectedMission(61)), 5168);
    EXPECT_EQ(MissionStateOf(60, 61), MissionState::Won);
    EXPECT_TRUE(IsMissionPlayable(60, 61));
    EXPECT_EQ(SelectMission(PreselectedMission(61), 61, 60), 60);
}

TEST(MissionList, LockedSelectionKeepsTheLastPlayableOne)
{
    EXPECT_FALSE(IsMissionPlayable(25, 20));
    EXPECT_EQ(SelectMission(25, 20, 18), 18);
    // The last argument is the stored mission and counts only when the choice is locked. Here 18
    // is playable, so it replaces 20.
    EXPECT_EQ(SelectMission(18, 20, 20), 18);
}

TEST(MissionList, MissionIdNeverLeavesOneToSixty)
{
    for (int unlocked = 1; unlocked <= 61; ++unlocked) {
        const int preselected = PreselectedMission(unlocked);
        EXPECT_GE(preselected, 1);
        EXPECT_LE(preselected, 60);
        EXPECT_TRUE(IsMissionPlayable(preselected, unlocked)) << unlocked;
        for (int m = -1; m <= 62; ++m) {
            // 0 and 61 are stored values that are no mission, and even a locked choice must not
            // hand them back.
            for (int stored : {0, 1, 60, 61}) {
                const int id = SelectMission(m, unlocked, stored);
                EXPECT_GE(id, 1);
                EXPECT_LE(id, 60);
            }
        }
    }
    EXPECT_FALSE(IsMissionPlayable(61, 61));
    EXPECT_FALSE(IsMissionPlayable(0, 61));
}

}  // namespace
}  // namespace sl
