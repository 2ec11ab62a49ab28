/*
 * Plays whole levels through MissionLevel and checks how standing at a bomb or capture point fills
 * its ring, finishes the objective and drives the HUD panels, crosshair and sounds. Time is the
 * main input: a ring fills at about 0.5 per second and drains about twice as fast once the player
 * leaves. Enter puts the player at a named objective, Seconds or Frames runs the level and Leave
 * ends the stay, so the order of these calls decides the fill. Waits sit just short of or just
 * past the moment something should change.
 */
#include <gtest/gtest.h>

#include "mission/CapturePoint.h"
#include "mission/DiffuseBomb.h"
#include "platform/Audio.h"
#include "platform/Colliders.h"
#include "tests/mission/MissionLevelFixture.h"

namespace sl::test {
namespace {

// Mission 10 has no soldiers: its three bombs and points A, B and C are out from the first frame.
struct Objectives : ::testing::Test {
    MissionLevel level{10};
    void SetUp() override { level.Frames(1); }
    GameObject& Crosshair() const { return level.Named("_GameMenu/Crosshair"); }
};

// One second fills half, and a quarter second away drains 0.25 of it. On return 0.75 is left to
// fill, which takes about 1.5 seconds, so the bomb must still be there after 1.4 and gone after
// 1.6.
TEST_F(Objectives, LeavingAtHalfAndReturningAQuarterSecondLaterResumesFromAQuarter)
{
    Image& progress = level.Progress("DefusePanel");
    level.Enter("Bomb1");
    level.Seconds(1.0);
    EXPECT_NEAR(progress.fillAmount, 0.5f, 0.02f);
    EXPECT_TRUE(level.Named("_GameMenu/DefusePanel").ActiveSelf());
    EXPECT_FALSE(Crosshair().ActiveSelf());

    level.Leave();
    level.Seconds(0.25);
    EXPECT_NEAR(progress.fillAmount, 0.25f, 0.03f);
    level.Enter("Bomb1");
    level.Frames(2);
    EXPECT_NEAR(progress.fillAmount, 0.25f, 0.03f);
    level.Seconds(1.4);
    EXPECT_TRUE(level.Objective("Bomb1").ActiveSelf());
    level.Seconds(0.2);
    EXPECT_FALSE(level.Objective("Bomb1").ActiveSelf());
}

TEST_F(Objectives, AFullRingCompletesTheObjectiveForGood)
{
    GameObject& panel = level.Named("_GameMenu/DefusePanel");
    SoundSource& sound = *level.Named("Sounds/_DiffuseBomb").GetComponent<SoundSource>();
    level.Enter("Bomb2");
    level.Frames(2);
    EXPECT_TRUE(sound.IsPlaying());
    level.Seconds(2.1);

    // The bomb is looked up after it was done, so Objective has to find inactive objects too.
    GameObject& bomb = level.Objective("Bomb2");
    EXPECT_FALSE(bomb.ActiveSelf());
    EXPECT_FALSE(bomb.Child(0)->GetComponent<BoxCollider>()->Enabled());
    EXPECT_TRUE(panel.FindChild("Defused")->ActiveSelf());
    EXPECT_FALSE(panel.GetComponent<Image>()->Enabled());
    EXPECT_FALSE(level.Progress("DefusePanel").Enabled());
    EXPECT_EQ(level.Progress("DefusePanel").fillAmount, 0.0f);
    EXPECT_FALSE(Crosshair().ActiveSelf()) << "the HUD's own hooks bring it back";
    EXPECT_FALSE(sound.IsPlaying());

    // The kills stay complete, but a done objective is never revealed again.
    level.Leave();
    // If the finished bomb could come back, this second without the player on it would give it
    // time to do so.
    level.Seconds(1.0);
    EXPECT_FALSE(bomb.ActiveSelf());
}

TEST_F(Objectives, TheNoticesClipsBringBackTheCrosshairAndReadyThePanelsForTheNextObjective)
{
    GameObject& defuse = level.Named("_GameMenu/DefusePanel");
    GameObject& capture = level.Named("_GameMenu/CapturePanel");
    GameObject& bar = *level.Manager().notificationBar;
    EXPECT_TRUE(bar.ActiveSelf());
    level.Seconds(3.1);
    EXPECT_FALSE(bar.ActiveSelf()) << "the objectives' bar goes after its clip";

    level.Enter("Bomb1");
    level.Seconds(2.1);
    level.Leave();
    EXPECT_TRUE(defuse.FindChild("Defused")->ActiveSelf());
    EXPECT_FALSE(Crosshair().ActiveSelf());
    // The "Defused" notice has to end by itself within this wait. Its end also switches the
    // crosshair back on, which is why the crosshair is still off just before.
    level.Seconds(1.5);
    EXPECT_FALSE(defuse.FindChild("Defused")->ActiveSelf());
    EXPECT_TRUE(Crosshair().ActiveSelf());

    // Two points in a row share one panel. The second pass works only if the end of the first
    // notice swapped "Captured" back to "Capturing".
    for (const char* point : {"CapturePointA", "CapturePointB"}) {
        level.Enter(point);
        level.Seconds(2.1);
        level.Leave();
        EXPECT_TRUE(capture.FindChild("Captured")->ActiveSelf()) << point;
        EXPECT_FALSE(capture.FindChild("Capturing")->ActiveSelf()) << point;
        EXPECT_FALSE(Crosshair().ActiveSelf()) << point;
        level.Seconds(1.5);
        EXPECT_FALSE(capture.FindChild("Captured")->ActiveSelf()) << point;
        EXPECT_TRUE(capture.FindChild("Capturing")->ActiveSelf()) << point;
        EXPECT_TRUE(Crosshair().ActiveSelf()) << point;
    }
}

// Half a ring drains in about half a second: after 0.3 some 0.2 is left and the panel stays, after
// 0.6 it is empty and the panel goes.
TEST_F(Objectives, ADrainedRingHidesThePanelAndBringsBackTheCrosshair)
{
    level.Enter("Bomb3");
    level.Seconds(1.0);
    level.Leave();
    level.Seconds(0.3);
    EXPECT_TRUE(level.Named("_GameMenu/DefusePanel").ActiveSelf());
    level.Seconds(0.3);
    EXPECT_FALSE(level.Named("_GameMenu/DefusePanel").ActiveSelf());
    EXPECT_TRUE(Crosshair().ActiveSelf());
    EXPECT_EQ(level.Progress("DefusePanel").fillAmount, 0.0f);
    EXPECT_TRUE(level.Objective("Bomb3").ActiveSelf());
}

TEST_F(Objectives, ACapturePointShowsItsLetterAndEndsCaptured)
{
    GameObject& panel = level.Named("_GameMenu/CapturePanel");
    level.Enter("CapturePointB");
    level.Frames(2);
    EXPECT_EQ(panel.GetComponent<Image>()->picture->path, "UI/Others/PointB");
    level.Seconds(2.1);
    EXPECT_FALSE(level.Objective("CapturePointB").ActiveSelf());
    EXPECT_FALSE(panel.FindChild("Capturing")->ActiveSelf());
    EXPECT_TRUE(panel.FindChild("Captured")->ActiveSelf());
}

TEST_F(Objectives, ACapturePointWithoutALetterStillCompletesWithThePictureUnchanged)
{
    GameObject& panel = level.Named("_GameMenu/CapturePanel");
    // The reference is taken before the rename, because the later Enter finds the point by its new
    // name, which has no letter at the end.
    GameObject& point = level.Objective("CapturePointC");
    point.SetName("CapturePoint");
    // A copy of the path, so that a changed picture can't change the value it is compared with.
    const std::string before = panel.GetComponent<Image>()->picture->path;
    level.Enter("CapturePoint");
    level.Seconds(2.1);
    EXPECT_EQ(panel.GetComponent<Image>()->picture->path, before);
    EXPECT_FALSE(point.ActiveSelf());
}

// The result screen must stay off before each of the six objectives and come on after the last.
// The further second gives a second ending time to show up as another ad request.
TEST_F(Objectives, DoingEveryObjectiveEndsTheMissionOnce)
{
    for (const char* name : {"Bomb1", "Bomb2", "Bomb3", "CapturePointA", "CapturePointB", "CapturePointC"}) {
        EXPECT_FALSE(level.ResultScreen().ActiveSelf()) << name;
        level.Enter(name);
        level.Seconds(2.1);
        level.Leave();
        level.Frames(2);
    }
    EXPECT_TRUE(level.ResultScreen().ActiveSelf());
    level.Seconds(1);
    EXPECT_EQ(level.ads.asks, 1);
}

TEST(ObjectiveReveal, APlayerAlreadyStandingOnTheSiteStartsFillingWhenItAppears)
{
    // Mission 1 has soldiers, so its bomb stays hidden until KillAll. Had the half second before
    // that counted, the ring would read about 0.75 at the end, not 0.5.
    MissionLevel level(1);
    level.Frames(1);
    level.Enter("Bomb1");  // hidden: nothing fills yet
    level.Seconds(0.5);
    EXPECT_EQ(level.Progress("DefusePanel").fillAmount, 0.0f);
    level.KillAll();
    level.Seconds(1.0);
    EXPECT_NEAR(level.Progress("DefusePanel").fillAmount, 0.5f, 0.03f);
}

TEST_F(Objectives, TheDoneCueSoundsOnceAsARingCompletesAndNotForARingLeftHalfFull)
{
    SoundSource& done = *level.Named("Sounds/ObjectiveDone").GetComponent<SoundSource>();
    for (const char* objective : {"Bomb1", "CapturePointA"}) {
        // Both objectives play through one source whose count keeps growing, so the count is
        // compared with its value at the start of the pass.
        const int before = done.PlayCount();
        level.Enter(objective);
        level.Seconds(1.0);
        level.Leave();
        // Longer than the half second a half-full ring needs to drain, so the next stay starts
        // from empty and takes the full two seconds.
        level.Seconds(1.2);
        EXPECT_EQ(done.PlayCount(), before) << objective << " left half full";
        level.Enter(objective);
        level.Seconds(2.2);
        level.Leave();
        EXPECT_EQ(done.PlayCount(), before + 1) << objective;
        ASSERT_TRUE(done.LastOneShot());
        EXPECT_EQ(done.LastOneShot()->path, "Sounds/GamePlay/_CaptureObjective");
    }
}

}  // namespace
}  // namespace sl::test
