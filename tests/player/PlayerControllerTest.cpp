/*
 * Drives a player body through simulated frames and checks how it moves, jumps, crouches, falls,
 * heals, is hurt and dies. The fixture is itself a BodyScene, so a test sets input through touch,
 * advances time with Frames or Seconds, then reads the controller, the capsule, the sound sources
 * and the overlay. Tests that run several bodies build a fresh BodyScene per case, so speed,
 * health and timers do not leak between rows. Settling comes before input in the movement tests,
 * because the body has to stand on the ground first.
 */
#include <gtest/gtest.h>

#include "tests/player/BodyFixture.h"

namespace sl::test {
namespace {

struct PlayerController : BodyScene, ::testing::Test {};

TEST_F(PlayerController, WalksAndRunsOnlyForwardAndNeverCrouched)
{
    struct Case {
        const char* name;
        float h, v;
        bool crouch;
        bool runs;
        float speed;
        const char* key = nullptr;  // a move key held instead of the axes
        const char* runButton = "Fire2";
    };
    const Case cases[] = {
        {"forward", 0, 1, false, true, 8},
        {"backward", 0, -1, false, false, 4},
        {"sideways", 1, 0, false, false, 4},
        {"crouched forward", 0, 1, true, false, 1},
        {"the forward key and the run key", 0, 0, false, true, 8, "Forward", "Run"},
        {"the left key", 0, 0, false, false, 4, "Left", "Run"},
    };
    for (const Case& c : cases) {
        BodyScene scene;
        scene.Settle();
        if (c.crouch) {
            // Crouch switches on the press, so the button can be let go at once and the body stays
            // down while it walks.
            scene.Press("Crouch");
            scene.touch.Release("Crouch");
        }
        // The run button is held in each row, so a row that expects no running shows that
        // direction or crouching refused it.
        scene.touch.Hold(c.runButton);
        scene.touch.SetAxis("Horizontal", c.h);
        scene.touch.SetAxis("Vertical", c.v);
        if (c.key) scene.touch.Hold(c.key);
        scene.Seconds(0.5f);
        EXPECT_EQ(scene.controller->running, c.runs) << c.name;
        EXPECT_NEAR(scene.Capsule().Velocity().Length(), c.speed, 0.05f) << c.name;
        EXPECT_TRUE(scene.Capsule().IsGrounded()) << c.name;
    }
}

TEST_F(PlayerController, NoJumpInTheFirstSecondsNorBeforeTheIntervalAfterLanding)
{
    // Held for the whole run, so the take-off times come from the controller's own delays and not
    // from when the button was pressed.
    touch.Hold("Jump");
    std::vector<double> takeOffs;
    bool wasGrounded = false;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        const bool grounded = Capsule().IsGrounded();
        // A take-off is the change from grounded to airborne. With wasGrounded starting false, a
        // body that begins in the air does not add a false entry.
        if (wasGrounded && !grounded) takeOffs.push_back(world.Time());
        wasGrounded = grounded;
    }
    ASSERT_GE(takeOffs.size(), 2u);
    EXPECT_GT(takeOffs[0], 1.2);
    // A jump of 2 up against 20 down lasts 0.2 s; the next waits 1.5 s after the last airborne frame.
    EXPECT_GE(takeOffs[1] - takeOffs[0], 0.2 + 1.5 - 0.05);
    // Each take-off is heard twice: at the jump, and when the ground is left.
    EXPECT_EQ(steps->LastOneShot(), jump);
    EXPECT_EQ(voice->LastOneShot(), jump);
}

TEST_F(PlayerController, CrouchesOnlyWithHeadRoomAndAJumpStandsItUp)
{
    Settle();
    Press("Crouch");
    touch.Release("Crouch");
    Seconds(2);
    EXPECT_TRUE(controller->crouching);
    EXPECT_FLOAT_EQ(Capsule().height, controller->crouchHeight);
    EXPECT_NEAR(camera->transform.LocalPosition().y, controller->cameralowposition, 0.01f);

    // Together with the two seconds above this makes three on the ground, well past the 1.5 s
    // interval, so a refused jump cannot be the reason for a failure below.
    Seconds(1);  // the jump interval since the last airborne moment
    Press("Jump");
    touch.Release("Jump");
    EXPECT_FALSE(controller->crouching) << "up in the frame of the jump";
    EXPECT_GT(controller->moveDirection.y, 0.0f);

    // Under the low roof neither crouching down nor standing up is possible.
    Seconds(2);
    // The low roof stands at x = 20; the second that follows lets the body come to rest there
    // before it tries to crouch.
    controller->Teleport({20, 0, 0});
    Seconds(1);
    Press("Crouch");
    touch.Release("Crouch");
    EXPECT_FALSE(controller->crouching);
}

TEST_F(PlayerController, WithoutInputResponseItFallsButStaysOnTheSpot)
{
    Settle();
    controller->Teleport({0, 3, 0});
    touch.SetAxis("Vertical", 1);
    // Hold it before every frame: a weapon switch would set it again.
    for (int i = 0; i < 90; ++i) {
        // At 60 frames a second the loop lasts 1.5 s, while a drop of 3 at gravity 20 needs about
        // 0.55 s, so the body has landed by the end.
        controller->respondstoInput = false;
        Frames(1);
    }
    EXPECT_TRUE(Capsule().IsGrounded());
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
}

TEST_F(PlayerController, ALongFallHurtsByItsAirTimeAndAShortOneDoesNot)
{
    struct Case {
        float height;
        float lost;
    };
    // 62.5 units take 2.5 s: 2.5 x 10 x 2 = 50 hit points; 35 units take 1.87 s.
    const Case cases[] = {{62.5f, 50.0f}, {35.0f, 0.0f}};
    for (const Case& c : cases) {
        // With 0 as the first argument health does not grow back; otherwise the second left after
        // the longer fall would heal the loss before it is read.
        BodyScene scene(0.0f);
        scene.controller->falldamage = 10.0f;
        scene.Settle();
        scene.controller->Teleport({0, c.height, 0});
        scene.Seconds(3.5f);
        EXPECT_TRUE(scene.Capsule().IsGrounded()) << c.height;
        // One frame of air time is worth 10 x 2 / 60 = 0.33 points, so 1.5 allows for a landing a
        // few frames off.
        EXPECT_NEAR(1000.0f - scene.controller->hitpoints, c.lost, 1.5f) << c.height;
    }
}

TEST_F(PlayerController, HealthShowsAsATenthRoundedHalfToEvenAndThePainOverlayFollows)
{
    // The half cases tell the rounding apart: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2, where
    // rounding half up would give 1, 2 and 3.
    const std::pair<float, const char*> labels[] = {{1000, "100"}, {5, "0"}, {15, "2"}, {25, "2"}, {994, "99"}};
    for (auto [hitpoints, text] : labels) EXPECT_EQ(playercontroller::HealthText(hitpoints), text) << hitpoints;

    BodyScene hurt(0.0f);
    hurt.Frames(30);
    EXPECT_EQ(hurt.pain->color.a, 0.0f) << "clear at full health";
    EXPECT_EQ(hurt.health->text, "100");
    // Just above zero, so the body stays alive while the overlay rises, and 0.001 still rounds to
    // the label 0.
    hurt.controller->hitpoints = 0.01f;
    hurt.Seconds(3);
    EXPECT_NEAR(hurt.pain->color.a, 1.0f, 0.01f) << "opaque near none";
    EXPECT_EQ(hurt.health->text, "0");
}

TEST_F(PlayerController, RegeneratesUpToJustPastTheMaximum)
{
    controller->hitpoints = 500;
    Seconds(4.9f);
    // Healing runs at 100 points a second: 500 + 4.9 x 100 = 990.
    EXPECT_NEAR(controller->hitpoints, 990.0f, 1.0f);
    Seconds(0.5f);
    EXPECT_GE(controller->hitpoints, 1000.0f);
    // Healing stops once the maximum is reached but does not clamp, so the last frame may
    // overshoot by up to its own share, 100 / 60 = 1.67 points.
    EXPECT_LT(controller->hitpoints, 1000.0f + 100.0f / 60.0f + 1e-3f);
}

TEST_F(PlayerController, DamageKicksTheCameraPlaysAHurtSoundNotJustHeardAndCosts)
{
    // Taken before the hit, because the hit rewrites entry 0.
    const SoundClipPtr first = controller->hurtsounds[0];
    EXPECT_TRUE(body->SendMessage("Damage", 30));
    EXPECT_FLOAT_EQ(controller->hitpoints, 970.0f);
    EXPECT_NE(voice->clip, first) << "entry 0 is never picked";
    EXPECT_EQ(controller->hurtsounds[0], voice->clip) << "the sound just heard moves to entry 0";
    EXPECT_GT(voice->pitch, 0.89f);
    EXPECT_LT(voice->pitch, 1.01f);
    EXPECT_LT(camera->GetComponent<CameraLook>()->Pitch(), 0.0f) << "kicked up";
}

TEST(PlayerControllerSounds, FewerThanTwoHurtSoundsHurtInSilence)
{
    // With no sounds there is nothing to pick, and a single one sits in entry 0, which is never
    // picked. The damage must still count in both cases.
    for (int sounds : {0, 1}) {
        BodyScene scene(0.0f, sounds);
        scene.body->SendMessage("Damage", 10);
        EXPECT_FLOAT_EQ(scene.controller->hitpoints, 990.0f);
        EXPECT_FALSE(scene.voice->IsPlaying());
    }
}

TEST_F(PlayerController, AtNoHealthTheDeadBodyTakesItsPlace)
{
    // The replacement is a name plus a function that furnishes the new object; the tag set here is
    // how the test finds the corpse.
    controller->Deadplayer = {"DeadPlayer", [](GameObject& o) { o.tag = "Dead"; }};
    controller->Teleport({3, 0, 4});
    Frames(30);
    body->SendMessage("Damage", 2000);
    Frames(2);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    GameObject* corpse = world.FindWithTag("Dead");
    ASSERT_NE(corpse, nullptr);
    EXPECT_NEAR(corpse->Position().x, 3.0f, 0.01f);
    EXPECT_NEAR(corpse->Position().z, 4.0f, 0.01f);
}

}  // namespace
}  // namespace sl::test
