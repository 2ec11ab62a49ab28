/*
 * Covers rank steps after a won mission, both the check itself and its place in the result screen.
 * RankCheckTest calls LevelUp directly on a loaded screen and inspects the stored rank, the weapon
 * keys and the returned panel. The LevelUpTest cases play the whole sequence through Finish,
 * elapsed seconds and button clicks. Both depend on preferences written before the screen loads,
 * above all the rank held.
 */
#include "tests/mission/MissionCompletedFixture.h"

#include "platform/Animation.h"

namespace sl::test {
namespace {

using LevelUpTest = ResultScreenTest;

// One row of the table: the mission won and the rank held before it, then whether a panel is
// expected and the rank stored afterwards.
struct RankCase {
    int missionId;
    int rankHeld;
    bool panel;
    int rankAfter;
    const char* weaponKey;  // the key the step unlocks, or nullptr
};

class RankCheckTest : public ResultScreenTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankCheckTest, GrantsAStepOnlyOnTheFirstWinOfALadderMission)
{
    const RankCase& c = GetParam();
    prefs.SetInt(keys::UserRank, c.rankHeld);
    // Weapon 4 is a marker value: a rank step may unlock a weapon but must not change the selected
    // one, so it has to read 4 again below.
    prefs.SetInt(keys::WeaponId, 4);
    Load({.missionId = c.missionId});

    GameObject* panel = screen->LevelUp(c.missionId);
    EXPECT_EQ(panel != nullptr, c.panel);
    EXPECT_EQ(prefs.GetInt(keys::UserRank), c.rankAfter);
    EXPECT_EQ(prefs.GetInt(keys::WeaponId), 4);
    // All twelve keys are looked at, so a step that unlocks a wrong or extra weapon fails as well
    // as one that unlocks nothing.
    for (int w = 1; w <= 12; ++w) {
        if (c.weaponKey && WeaponKey(w) == c.weaponKey)
            EXPECT_EQ(prefs.GetString(WeaponKey(w)), "Unlocked");
        else
            EXPECT_FALSE(prefs.Has(WeaponKey(w))) << w;
    }
    // Without a step there is no panel to look into, and the label checks would dereference null.
    if (!panel) return;
    EXPECT_FALSE(panel->ActiveSelf()) << "shown by ShowLevelUp, not by the check";
    EXPECT_EQ(panel->Child(2)->Child(0)->GetComponent<Label>()->text, std::to_string(c.rankHeld));
    EXPECT_EQ(panel->Child(2)->Child(1)->GetComponent<Label>()->text, std::to_string(c.rankAfter));
}

// A mission grants its step just to a player at the rank right below it. Mission 2 lifts rank 0 to
// 1 but does nothing at rank 1, and mission 5 gives nothing at rank 0 although it lifts rank 1 to
// 2 in the tests below. Mission 3 leaves rank 2 as it was.
INSTANTIATE_TEST_SUITE_P(Ladder, RankCheckTest,
                         ::testing::Values(RankCase{2, 0, true, 1, nullptr}, RankCase{2, 1, false, 1, nullptr},
                                           RankCase{7, 2, true, 3, "Weapon6"}, RankCase{3, 2, false, 2, nullptr},
                                           RankCase{43, 11, true, 12, "Weapon8"}, RankCase{55, 14, true, 15, nullptr},
                                           RankCase{59, 15, false, 15, nullptr}, RankCase{5, 0, false, 0, nullptr}));

// Missions with both a gadget bonus and a rank step: bonus, then level-up, then tally.
TEST_F(LevelUpTest, BonusComesFirstThenTheLevelUpThenTheTally)
{
    for (const int mission : {7, 43}) {
        prefs.SetInt(keys::UserRank, mission == 7 ? 2 : 11);
        Finish({.missionId = mission, .soldiers = 2, .hitPoints = 80.0f});
        // Gives the result banner time to finish, after which the first panel is due.
        Seconds(2.1);
        ASSERT_TRUE(Shown(screen->bonusPanel)) << mission;
        EXPECT_EQ(prefs.GetInt(keys::UserRank), mission == 7 ? 2 : 11) << "the check waits for the claim";
        ASSERT_TRUE(Click("Claim"));

        EXPECT_TRUE(Shown(screen->levelUp));
        EXPECT_FALSE(Shown(TallyBoard()));
        EXPECT_EQ(prefs.GetInt(keys::UserRank), mission == 7 ? 3 : 12);
        GameObject* holder = screen->levelUp->Child(4);
        // Together with the next wait this brackets the button's 1.9 s delay, at 1.85 s and 1.95
        // s.
        Seconds(1.85);
        EXPECT_FALSE(Shown(holder)) << "\"ContinueLU\" comes 1.9 s after the panel";
        Seconds(0.1);
        ASSERT_TRUE(Shown(holder));
        ASSERT_TRUE(Click("ContinueLU"));

        EXPECT_FALSE(Shown(screen->levelUp));
        EXPECT_TRUE(Shown(TallyBoard()));
        EXPECT_TRUE(RunToEnd());
    }
}

TEST_F(LevelUpTest, PanelAnimatesItsElementsInTurn)
{
    prefs.SetInt(keys::UserRank, 1);
    // Mission 5 pays no gadget bonus, so the level-up panel follows the banner with no claim to
    // click first.
    Finish({.missionId = 5, .soldiers = 1, .hitPoints = 40.0f});
    Seconds(2.0);
    ASSERT_TRUE(Shown(screen->levelUp));
    GameObject* panel = screen->levelUp;
    EXPECT_EQ(Sound("_LevelUp")->PlayCount(), 1);

    // Seconds after the panel shows at which each element starts its animation.
    struct Step {
        GameObject* element;
        double startsAt;
    };
    const Step steps[] = {{panel->Child(3), 0.3},
                          {panel->Child(2)->Child(0), 0.6},
                          {panel->Child(2)->Child(1), 0.75},
                          {panel->Child(1), 0.9}};
    double elapsed = 0.0;
    for (const Step& step : steps) {
        const auto played = [&] { return !step.element->GetComponent<Animation>()->LastPlayed().empty(); };
        // Stops 0.05 s short of the start, then steps 0.1 s past it. For the second element that
        // is 0.6 - 0.35 - 0.05 = 0.2 s, landing at 0.55 s and then 0.65 s.
        Seconds(step.startsAt - elapsed - 0.05);
        EXPECT_FALSE(played()) << step.element->Name() << " before " << step.startsAt << " s";
        Seconds(0.1);
        EXPECT_TRUE(played()) << step.element->Name() << " by " << step.startsAt << " s";
        elapsed = step.startsAt + 0.05;
    }
}

TEST_F(LevelUpTest, ReplayOfALadderMissionGoesFromTheClaimStraightToTheTally)
{
    // Rank 1 is what the first win of mission 2 leaves behind, so this run counts as a replay. The
    // bonus is still offered, but the rank must stay put.
    prefs.SetInt(keys::UserRank, 1);
    prefs.SetInt(keys::UnlockedMissions, 5);
    Finish({.missionId = 2, .soldiers = 3, .hitPoints = 40.0f});
    Seconds(2.1);
    ASSERT_TRUE(Click("Claim"));
    EXPECT_FALSE(Shown(screen->levelUp));
    EXPECT_TRUE(Shown(TallyBoard()));
    EXPECT_TRUE(RunToEnd());
    EXPECT_EQ(prefs.GetInt(keys::UserRank), 1);
}

TEST_F(LevelUpTest, LadderMissionWithoutBonusLevelsUpRightAfterTheBanner)
{
    prefs.SetInt(keys::UserRank, 1);
    Finish({.missionId = 5, .soldiers = 3, .hitPoints = 40.0f});
    Seconds(2.1);
    EXPECT_FALSE(Shown(screen->bonusPanel));
    EXPECT_TRUE(Shown(screen->levelUp));
    EXPECT_EQ(prefs.GetInt(keys::UserRank), 2);
}

TEST_F(LevelUpTest, LostLadderMissionNeverReachesTheCheck)
{
    // One hit point left is a loss, because winning needs more than 1.
    Finish({.missionId = 2, .soldiers = 3, .hitPoints = 1.0f});
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(Shown(screen->levelUp));
    EXPECT_EQ(prefs.GetInt(keys::UserRank), 0);
}

}  // namespace
}  // namespace sl::test
