/*
 * Ends missions in different ways and checks the words on the result screen: the reason for a
 * loss, the captions beside the tally numbers and the layout of the rating prompt. Reason and
 * ResultPart fetch the parts from a level. The layout and caption tests read the screen without
 * playing a mission.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/Grenade.h"
#include "mission/MissionCompleted.h"
#include "platform/Layout.h"
#include "player/playercontroller.h"
#include "tests/mission/MissionLevelFixture.h"

namespace sl::test {
namespace {

std::string Reason(const MissionLevel& level)
{
    return level.ResultScreen().GetComponent<MissionCompleted>()->failureReason->text;
}

// The path is relative to the result screen, with slashes between child names, such as
// "RateUsPanel/Card".
GameObject& ResultPart(const MissionLevel& level, const std::string& path)
{
    return level.Named("_GameMenu/MissionCompleted/" + path);
}

TEST(FailurePanel, SaysWhyTheMissionWasLost)
{
    // The end function must lose the mission by itself; the loop just runs frames before and after
    // it.
    struct Case {
        const char* how;
        std::function<void(MissionLevel&)> end;
        const char* reason;
    };
    const Case cases[] = {
        {"shot",
         [](MissionLevel& l) {
             DealDamage(l.PlayerBody(), HitZone::Torso, 500.0f,
                        {false, l.Soldier(1).Object().Position(), false, true, DamageCause::Soldier});
         },
         "KILLED BY A SOLDIER"},
        {"a soldier's grenade at the feet",
         [](MissionLevel& l) {
             // Health is cut to 20 first, so that the blast at the player's feet is enough to
             // kill.
             l.Player().hitPoints = 20.0f;
             ExplodeGrenade(l.world,
                            {l.PlayerBody().Position(), 5.0f, 150.0f, l.Soldier(1).Object().Position(), false});
         },
         "KILLED BY A GRENADE"},
        {"a fall", [](MissionLevel& l) { l.PlayerBody().GetComponent<playercontroller>()->Hurt(5000.0f, true); },
         "KILLED BY A FALL"},
        {"the clock",
         [](MissionLevel& l) {
             // With one second left on the clock, 1.1 game seconds run it out.
             l.Menu().minutes = 0;
             l.Menu().seconds = 1;
             l.GameSeconds(1.1);
         },
         "TIME RAN OUT"},
    };
    for (const Case& c : cases) {
        // A fresh level per case, since a mission that has ended can't be lost again for another
        // reason.
        MissionLevel level(1);
        level.Frames(2);
        c.end(level);
        level.Frames(2);
        ASSERT_TRUE(level.ResultScreen().ActiveSelf()) << c.how;
        EXPECT_EQ(Reason(level), c.reason) << c.how;
        level.GameSeconds(2.5);
        // After a loss the rating panel may take the place of the failure mark, so either will do.
        // ActiveInHierarchy also requires the parents of the reason to be on.
        EXPECT_TRUE(ResultPart(level, "TallyBoard/FailureMark/Reason").ActiveInHierarchy() ||
                    ResultPart(level, "RateUsPanel").ActiveSelf())
            << c.how;
    }
}

TEST(FailurePanel, AWinSaysNoReason)
{
    MissionLevel level(1);
    level.Frames(2);
    level.KillAll();
    level.Frames(2);
    level.Enter("Bomb1");
    // Long enough for the two-second ring of Bomb1, revealed by the kills, to fill and win the
    // mission.
    level.GameSeconds(2.5);
    ASSERT_TRUE(level.ResultScreen().ActiveSelf());
    EXPECT_EQ(Reason(level), "");
    EXPECT_FALSE(ResultPart(level, "TallyBoard/FailureMark").ActiveSelf());
}

// No frame is run, so the rows still hold their starting text, which has to read as zero.
TEST(ResultScreen, EveryTallyRowCarriesItsCaptionBesideTheNumberThePartsReadBack)
{
    MissionLevel level(1);
    struct Row {
        const char* row;
        const char* caption;
    };
    const Row rows[] = {{"KillsRow", "KILLS"},         {"HeadshotsRow", "HEADSHOTS"},
                        {"BombsRow", "BOMBS DEFUSED"}, {"PointsRow", "POINTS CAPTURED"},
                        {"HealthRow", "HEALTH BONUS"}, {"TotalRow", "TOTAL GOLD"}};
    for (const Row& r : rows) {
        GameObject& row = ResultPart(level, std::string("TallyBoard/") + r.row);
        EXPECT_EQ(row.FindChild("Caption")->GetComponent<Label>()->text, r.caption);
        // The number stays the row's first child, in the form the tally reads back.
        const std::string number = row.Child(0)->GetComponent<Label>()->text;
        EXPECT_TRUE(number == "0" || number.find("= 0") != std::string::npos) << number;
    }
}

TEST(ResultScreen, TheRatePromptIsOneCardWithItsCloseButtonOnIt)
{
    MissionLevel level(1);
    // No mission has ended here, so the screen and the prompt are switched on by hand before their
    // layout is asked for.
    level.ResultScreen().SetActive(true);
    ResultPart(level, "RateUsPanel").SetActive(true);
    const Vec2 canvas{1920.0f, 1080.0f};
    const auto card = LayoutOf(ResultPart(level, "RateUsPanel/Card"), canvas);
    ASSERT_TRUE(card);
    for (const char* button : {"RateUsPanel/Cross", "RateUsPanel/RateUs"}) {
        const auto box = LayoutOf(ResultPart(level, button), canvas);
        ASSERT_TRUE(box) << button;
        // The centre is tested, not the whole box, so a button may stick out over the card's edge.
        EXPECT_TRUE(card->rect.Contains(box->rect.Center())) << button;
    }
}

}  // namespace
}  // namespace sl::test
