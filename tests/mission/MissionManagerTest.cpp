/*
 * Plays real mission levels and checks how the manager sets them up, watches them and ends them.
 * Tests shoot soldiers, hurt the player or overwrite the clock label, then step a few frames,
 * because the manager picks these changes up while the world runs. The outcomes are seen in the
 * result screen, the objectives, the sounds and the number of interstitials asked for. Most tests
 * build a fresh level for each case, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include "mission/MissionCatalogue.h"
#include "platform/Audio.h"
#include "tests/mission/MissionLevelFixture.h"

namespace sl::test {
namespace {

TEST(MissionManager, SetUpPlacesPlayerAndSoldiersAndFixesTheKillTarget)
{
    for (int mission : {1, 5, 11, 12, 60}) {
        MissionLevel level(mission);
        MissionManager& manager = level.Manager();
        EXPECT_EQ(manager.killsTarget, KillTarget(mission)) << mission;
        // Missions are numbered from 1 and children from 0, so mission 5 is child 4; the spawn
        // points follow the same rule.
        EXPECT_EQ(manager.activeMission, manager.Object().Child(mission - 1));

        GameObject& spawn = *level.Named("SpawnPoints").Child(mission - 1);
        // It is the parent of the player's body that is placed at the spawn point, so the parent's
        // position and angles are compared.
        EXPECT_EQ(manager.player->Parent()->Position(), spawn.Position()) << mission;
        EXPECT_EQ(manager.player->Parent()->EulerAngles(), spawn.EulerAngles()) << mission;

        const auto groups = WaypointGroups(mission);
        for (int i = 1; i <= KillTarget(mission); ++i) {
            EnemySoldier& soldier = level.Soldier(i);
            // Group numbers start at 1 as well, hence the second subtraction. The soldier must
            // stand on the first point of its own route.
            GameObject& group = *level.Named("WayPoints").Child(groups[i - 1] - 1);
            EXPECT_TRUE(soldier.Object().ActiveSelf());
            EXPECT_EQ(soldier.patrolRoute, &group) << mission << " soldier " << i;
            EXPECT_EQ(soldier.Object().Position(), group.Child(0)->Position()) << mission << " soldier " << i;
        }
        // Other missions' soldiers stay asleep.
        GameObject& other = *manager.Object().Child(mission == 1 ? 1 : 0);
        EXPECT_FALSE(other.Child(0)->ActiveSelf());
    }
}

TEST(MissionManager, AMissionWithoutSoldiersRevealsItsObjectivesOnTheFirstFrame)
{
    MissionLevel level(10);
    EXPECT_EQ(level.Manager().killsTarget, 0);
    // With no soldiers the kill target of 0 is met from the start, so a single frame is enough to
    // reveal the objectives.
    level.Frames(1);
    for (GameObject* objective :
         {&level.Objective("Bomb1"), &level.Objective("Bomb3"), &level.Objective("CapturePointC")})
        EXPECT_TRUE(objective->ActiveSelf()) << objective->Name();
    EXPECT_TRUE(level.Manager().notificationBar->ActiveSelf());
    // Revealed objectives are left, so the mission goes on.
    level.Frames(5);
    EXPECT_FALSE(level.ResultScreen().ActiveSelf());
}

TEST(MissionManager, ObjectivesAppearOnlyAfterTheLastKillWithTheirSoundASecondLater)
{
    MissionLevel level(1);
    SoundSource& cue = *level.Named("Sounds/_CaptureObjective").GetComponent<SoundSource>();
    level.Frames(2);
    level.ShootBody(1);
    // One of the two soldiers is dead, so the objectives must still be hidden.
    level.Frames(2);
    EXPECT_FALSE(level.Objective("Bomb1").ActiveSelf());
    EXPECT_FALSE(level.Manager().notificationBar->ActiveSelf());

    level.ShootBody(2);
    level.Frames(1);
    EXPECT_TRUE(level.Objective("Bomb1").ActiveSelf());
    EXPECT_TRUE(level.Manager().notificationBar->ActiveSelf());
    // The cue is bracketed: still silent 0.9 seconds after the reveal, and played once at 1.1
    // seconds.
    level.Seconds(0.9);
    EXPECT_EQ(cue.PlayCount(), 0);
    level.Seconds(0.2);
    EXPECT_EQ(cue.PlayCount(), 1);
    const std::string clip = cue.LastOneShot()->path;
    EXPECT_TRUE(clip == "Sounds/GamePlay/_CaptureObjective1" || clip == "Sounds/GamePlay/_CaptureObjective2") << clip;
    // Two more seconds would expose a cue that repeats while the objective stays open.
    level.Seconds(2);
    EXPECT_EQ(cue.PlayCount(), 1) << "one objective, one cue";
    EXPECT_FALSE(level.ResultScreen().ActiveSelf());
}

TEST(MissionManager, EveryCombinationOfEndingsShowsTheResultOnceWithOneInterstitial)
{
    enum Ending { Death = 1, TimeOut = 2, Completion = 4 };
    // The three endings are bits, so 0 to 7 covers each combination: 3 is death with time out, and
    // 0 is the control in which nothing may end.
    for (int endings = 0; endings <= 7; ++endings) {
        MissionLevel level(5);  // four soldiers, no objectives
        level.Frames(2);
        if (endings & Completion) level.KillAll();
        if (endings & Death) level.Player().ApplyDamage(99.0f);
        if (endings & TimeOut) level.ClockLabel().text = "0:00";
        // All chosen endings fall into the same frame, so the manager has to cope with several at
        // once.
        level.Frames(1);
        const bool ended = endings != 0;
        EXPECT_EQ(level.ResultScreen().ActiveSelf(), ended) << endings;
        // The condition stays true in the following frames; an ending that ran again would ask for
        // another interstitial.
        level.Frames(30);
        EXPECT_EQ(level.ads.asks, ended ? 1 : 0) << endings;
        // The player's body is switched off by death only, not by the other two endings.
        EXPECT_EQ(level.PlayerBody().ActiveSelf(), !(endings & Death)) << endings;
    }
}

TEST(MissionManager, HitPointsOfOneEndTheMissionAndSeventyCuesLowHealth)
{
    struct Case {
        float hitPoints;
        bool ends;
        bool cue;
    };
    // Both limits include their own value: 70 cues and 70.5 does not, 1 ends the mission and 1.01
    // does not.
    const Case cases[] = {{100.0f, false, false}, {70.5f, false, false}, {70.0f, false, true},
                          {1.01f, false, true},   {1.0f, true, true},    {0.0f, true, true}};
    for (const Case& c : cases) {
        MissionLevel level(2);
        SoundSource& health = *level.Named("Sounds/_Health").GetComponent<SoundSource>();
        // The field is written directly, without ApplyDamage, so the manager must notice the value
        // itself. Three frames give a repeated cue the chance to show.
        level.Player().hitPoints = c.hitPoints;
        level.Frames(3);
        EXPECT_EQ(level.ResultScreen().ActiveSelf(), c.ends) << c.hitPoints;
        EXPECT_EQ(health.PlayCount(), c.cue ? 1 : 0) << c.hitPoints << " plays once at most";
    }
}

TEST(MissionManager, TheLastMinuteCueWaitsForAClockUnderOneMinute)
{
    struct Case {
        const char* clock;
        bool cue;
    };
    // "10:00" guards against matching "0:" in the middle of the label, and "1:00" is the last
    // label that must stay silent.
    const Case cases[] = {{"10:00", false}, {"1:00", false}, {"0:59", true}, {"0:01", true}};
    for (const Case& c : cases) {
        MissionLevel level(2);
        SoundSource& tick = *level.Named("Sounds/_Time").GetComponent<SoundSource>();
        level.ClockLabel().text = c.clock;
        level.Frames(2);
        EXPECT_EQ(tick.PlayCount(), c.cue ? 1 : 0) << c.clock;
        EXPECT_EQ(tick.IsPlaying(), c.cue) << c.clock;
    }
}

TEST(MissionManager, TheClockAtZeroStopsTheTickingSound)
{
    MissionLevel level(2);
    SoundSource& tick = *level.Named("Sounds/_Time").GetComponent<SoundSource>();
    level.ClockLabel().text = "0:30";
    level.Frames(2);
    // Without this the later check would also pass if the ticking had never started.
    ASSERT_TRUE(tick.IsPlaying());
    level.ClockLabel().text = "0:00";
    level.Frames(1);
    EXPECT_FALSE(tick.IsPlaying());
    EXPECT_TRUE(level.ResultScreen().ActiveSelf());
}

TEST(MissionManager, AKillingHeadshotShowsTheHeadshotImageForHalfASecond)
{
    MissionLevel level(2);
    // The image is reached through the session, where the manager's shared headshot state lives.
    GameObject& image = *level.session.missionManager.headshotImage;
    EXPECT_EQ(image.Name(), "HeadshotImage");
    level.Frames(2);
    level.ShootHead(1);
    EXPECT_EQ(level.session.missionManager.headshotCounter, 1);
    EXPECT_TRUE(image.ActiveSelf());
    // The times below add up from the first headshot: the second comes at 0.25, the image is still
    // there at 0.45 and gone at 0.55. A restarted wait would have kept it until 0.75.
    level.GameSeconds(0.25);
    level.ShootHead(2);  // a second headshot inside the half second does not restart the wait
    EXPECT_EQ(level.session.missionManager.headshotCounter, 2);
    level.GameSeconds(0.2);
    EXPECT_TRUE(image.ActiveSelf());
    level.GameSeconds(0.1);
    EXPECT_FALSE(image.ActiveSelf());
    EXPECT_FALSE(level.Manager().isHeadshotImageReadyToHide);
}

TEST(MissionManager, GrenadeAndDistantKillsCountAsKillsButNotAsHeadshots)
{
    MissionLevel level(2);
    level.Frames(2);
    // The blast is centred on the head, yet it must not count as a headshot.
    ExplodeGrenade(level.world, {level.Part(1, "Head").Centre(), 1.0f, 1000.0f, level.PlayerBody().Position(), true});
    BodyPart& far = level.Part(2, "Head");
    // Hit from exactly the headshot range, which is already too far: the distance has to be below
    // it.
    far.TakeHit({1000.0f, true, far.Centre() + Vec3{0.0f, 0.0f, -BodyPart::kHeadshotRange}, false});
    level.Frames(1);
    EXPECT_TRUE(level.Soldier(1).IsDead());
    EXPECT_TRUE(level.Soldier(2).IsDead());
    EXPECT_EQ(level.KillLabel(), "2 / 3");
    EXPECT_EQ(level.session.missionManager.headshotCounter, 0);
    EXPECT_FALSE(level.session.missionManager.headshotImage->ActiveSelf());
}

TEST(MissionManager, AMissionNumberOutsideTheCampaignEndsAtOnceWithoutCrashing)
{
    // The campaign runs from 1 to 60, so these are the nearest numbers outside it on either side.
    for (int mission : {0, 61}) {
        MissionLevel level(mission);
        level.Frames(2);
        EXPECT_EQ(level.Manager().activeMission, nullptr);
        EXPECT_TRUE(level.ResultScreen().ActiveSelf()) << mission;
        EXPECT_EQ(level.ads.asks, 1);
    }
}

TEST(MissionManager, ThePlayersHitOnASoldiersHeadCountsTwoAndAHalfTimes)
{
    MissionLevel level(1);
    level.Frames(2);
    EnemySoldier& soldier = level.Soldier(1);
    // Read from the soldier, so the checks hold whatever hit points this mission gives.
    const float full = soldier.hitPoints;
    const Vec3 from = level.PlayerBody().Position();
    level.Part(1, "Head").TakeHit({10.0f, true, from, false});
    // 10 × 2.5 = 25 for the head. The torso then takes a plain 10, making 35, and the last hit
    // another plain 10, making 45.
    EXPECT_FLOAT_EQ(soldier.hitPoints, full - 25.0f);
    level.Part(1, "Torso").TakeHit({10.0f, true, from, false});
    EXPECT_FLOAT_EQ(soldier.hitPoints, full - 35.0f);
    level.Part(1, "Head").TakeHit({10.0f, false, from, false});  // not the player's: no multiplier
    EXPECT_FLOAT_EQ(soldier.hitPoints, full - 45.0f);
}

}  // namespace
}  // namespace sl::test
