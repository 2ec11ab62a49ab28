/*
 * Runs the player's body inside a full mission level instead of a bare fixture, to check that the
 * two work together. The fixture loads level 1 and then puts touch controls in as the input, so
 * tests drive the body through axes while the level steps. The cases cover walking, health shared
 * between body and mission, and the props placed in the level.
 */
#include <gtest/gtest.h>

#include "kit/TouchControls.h"
#include "platform/Render.h"
#include "player/AudioManager.h"
#include "player/Ladder1.h"
#include "player/Lightflicker.h"
#include "player/RotateObject.h"
#include "player/playercontroller.h"
#include "tests/mission/MissionLevelFixture.h"

namespace sl::test {
namespace {

struct MissionBody : ::testing::Test {
    MissionLevel level{1};
    TouchControls touch;
    MissionBody()
    {
        level.world.GetServices().input = &touch;
        level.world.AddFramePoller([this] { touch.BeginFrame(); });
    }
    playercontroller& Controller() { return *level.PlayerBody().GetComponent<playercontroller>(); }
};

TEST_F(MissionBody, TheKitsJoystickAndTheMoveAxesBothWalkTheBody)
{
    for (const char* axis : {"Joystick Move Y", "Vertical"}) {
        // Lets the body come to rest, so the second axis is not measured with movement left over
        // from the first.
        level.Seconds(0.5);
        const Vec3 start = level.PlayerBody().Position();
        const Vec3 facing = level.PlayerBody().Forward();
        touch.SetAxis(axis, 1.0f);
        level.Seconds(1.0);
        touch.SetAxis(axis, 0.0f);
        const Vec3 walked = level.PlayerBody().Position() - start;
        // One second of walking, projected on the facing direction, gives a distance equal to the
        // speed; sideways drift does not count.
        EXPECT_NEAR(walked.Dot(facing), Controller().normalspeed, 0.3f) << axis;
        EXPECT_TRUE(Controller().controller->IsGrounded()) << axis;
    }
}

TEST_F(MissionBody, TheKitsHitPointsAreTheOneHealthAndDoNotRegenerate)
{
    level.Frames(2);
    // A tenth of the body's 1000 points, so the kit's 100 drop by 10 to 90 while the controller
    // keeps 900.
    level.PlayerBody().SendMessage("Damage", 100.0f);
    EXPECT_FLOAT_EQ(level.Player().hitPoints, 90.0f) << "the body's 1000 are the kit's 100";
    level.Seconds(2.0);
    EXPECT_FLOAT_EQ(level.Player().hitPoints, 90.0f);
    EXPECT_FLOAT_EQ(Controller().hitpoints, 900.0f);
    // More than the 900 points left, so the body is certainly out of health when its survival is
    // checked.
    level.PlayerBody().SendMessage("Damage", 2000.0f);
    level.Frames(2);
    EXPECT_FALSE(level.PlayerBody().IsDestroyed()) << "the mission, not the body, judges death";
}

TEST_F(MissionBody, TheLevelHasClimbableLaddersFlickeringLightsATurningPropAndTheAudioKeeper)
{
    const auto ladders = level.Named("Ladders").GetComponentsInChildren<Ladder1>();
    // An empty list would let the loop below pass without checking a single ladder.
    ASSERT_FALSE(ladders.empty());
    for (Ladder1* l : ladders) EXPECT_TRUE(l->Usable()) << l->Object().Path();
    EXPECT_FALSE(level.Named("StreetLights").GetComponentsInChildren<Lightflicker>().empty());
    EXPECT_NE(level.world.FindComponent<RotateObject>("Windmill"), nullptr);
    auto* keeper = level.world.FindComponent<AudioManager>("AudioManager");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->soundSources, &level.Named("Sounds"));
}

}  // namespace
}  // namespace sl::test
