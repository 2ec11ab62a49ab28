/*
 * Exercises the level's props in small worlds built by hand: ladders, flickering lights, rotating
 * objects, an edge trigger, the audio volumes and the cursor. The ladder tests extend the body
 * fixture, because a ladder works by writing its line and direction into the player's controller
 * while the body is in its trigger. The other tests create a bare engine, attach the component and
 * step frames. Services have to be set before the first step, and results are read after stepping
 * because the components act during frames.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/DisplayState.h"
#include "platform/Render.h"
#include "player/AudioManager.h"
#include "player/CursorResolver.h"
#include "player/EdgeClimbTriggerActivate.h"
#include "player/Ladder1.h"
#include "player/Lightflicker.h"
#include "player/RotateObject.h"
#include "tests/player/BodyFixture.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

// A ladder whose trigger surrounds the given line, with the fixture's body.
struct LadderScene : BodyScene {
    Ladder1* ladder = nullptr;
    LadderScene(Vec3 bottom, Vec3 top)
    {
        // Runs after the base constructor, so the ladder joins a world that already holds the
        // floor and the body.
        world.Build([&](World& w) {
            GameObject& o = w.CreateRoot("Ladder");
            o.transform.SetLocalPosition((bottom + top) * 0.5f);
            // Half a turn about y makes the ladder face -z, so its reversed forward, which the
            // controller should receive, points along +z.
            o.transform.SetLocalEulerAngles({0, 180, 0});
            auto& box = o.AddComponent<BoxCollider>();
            box.isTrigger = true;
            const Vec3 span = top - bottom;
            // The margins keep the box thick even for a vertical line: from {2, 0, 1} to {2, 4, 1}
            // the size is 1.5 by 4.5 by 1.5, reaching 0.75 to each side and 0.25 beyond both ends.
            box.size = {std::fabs(span.x) + 1.5f, std::fabs(span.y) + 0.5f, std::fabs(span.z) + 1.5f};
            ladder = &o.AddComponent<Ladder1>();
            ladder->ladderBottom = &w.CreateRoot("Bottom");
            ladder->ladderBottom->transform.SetLocalPosition(bottom);
            ladder->ladderTop = &w.CreateRoot("Top");
            ladder->ladderTop->transform.SetLocalPosition(top);
        });
    }
};

TEST(Ladder1, TellsTheBodyWhereItsLinePassesAtTheBodysHeight)
{
    struct Case {
        const char* name;
        Vec3 bottom, top;
        float height;
        Vec3 expected;
    };
    // In the last case the body is at height 2 of 4, half of the way up, so z is half of 2, which
    // is 1.
    const Case cases[] = {
        {"vertical, any height", {2, 0, 1}, {2, 4, 1}, 3.0f, {2, 3, 1}},
        {"slanted, at the bottom", {0, 0, 0}, {0, 4, 2}, 0.0f, {0, 0, 0}},
        {"slanted, half-way", {0, 0, 0}, {0, 4, 2}, 2.0f, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        LadderScene scene(c.bottom, c.top);
        // Stands 0.3 beside the line, still within the trigger's 0.75, so the reported point has
        // to come from the ladder's line and not from the body's own x.
        scene.controller->Teleport({c.expected.x + 0.3f, c.height, c.expected.z});
        scene.controller->gravity = 0.0f;  // hold the height still
        scene.Frames(2);                   // entered, then staying
        EXPECT_TRUE(scene.controller->climbladder) << c.name;
        const Vec3 p = scene.controller->ladderposition;
        // Uses the height the body really has, which may differ slightly from the one requested;
        // the interpolation can then be held to 1e-3, while the fixed expectations allow 0.05.
        const float y = scene.Position().y;
        EXPECT_NEAR(p.x, c.bottom.x + (c.top.x - c.bottom.x) * (y - c.bottom.y) / (c.top.y - c.bottom.y), 1e-3f);
        EXPECT_NEAR(p.x, c.expected.x, 0.05f) << c.name;
        EXPECT_NEAR(p.z, c.expected.z, 0.05f) << c.name;
        // The direction must have unit length, whatever the length of the ladder.
        EXPECT_NEAR((scene.controller->climbdirection - (c.top - c.bottom).Normalized()).Length(), 0.0f, 1e-4f);
        EXPECT_NEAR(scene.controller->ladderforward.z, 1.0f, 1e-4f) << "the ladder's forward, reversed";
    }
}

TEST(Ladder1, TheBodyClimbsUpAndOffTheTopEvenWithoutInputResponse)
{
    LadderScene scene({0, 0, 2}, {0, 3, 2});
    // The trigger covers z from 1.25 to 2.75, so the body starts inside it but half a unit short
    // of the ladder's line.
    scene.controller->Teleport({0, 0, 1.5f});
    scene.Seconds(1.6f);  // the jump interval after the teleport's airborne frame
    scene.touch.SetAxis("Vertical", 1);
    scene.Press("Jump");
    scene.touch.Release("Jump");
    scene.Frames(10);
    EXPECT_TRUE(scene.controller->Climbing());
    for (int i = 0; i < 40; ++i) {
        // Cleared again before every step, so none of the 40 frames can run with the flag switched
        // back on in between.
        scene.controller->respondstoInput = false;
        scene.Frames(1);
    }
    EXPECT_TRUE(scene.controller->Climbing());
    EXPECT_GT(scene.Position().y, 1.0f) << "climbing";
    EXPECT_NEAR(scene.Position().z, 2.0f, 0.1f) << "pulled onto the ladder's line";
    // Vertical is still held at 1 here, so the body has time to climb past the top and leave the
    // ladder.
    scene.Seconds(3);
    EXPECT_FALSE(scene.controller->climbladder) << "left at the top";
}

TEST(Ladder1, OnlyThePlayerIsFedAndABadLadderFeedsNoOne)
{
    LadderScene stranger({0, 0, 0}, {0, 4, 0});
    // Changed before the first frame, so the ladder never meets this body under the player's tag.
    stranger.body->tag = "Untagged";
    stranger.Frames(2);
    EXPECT_FALSE(stranger.controller->climbladder);

    // With equal heights, the division by the height difference that locates the body along the
    // line would have a zero divisor.
    LadderScene flat({0, 1, 0}, {0, 1, 3});  // its top no higher than its bottom
    flat.Frames(2);
    EXPECT_FALSE(flat.ladder->Usable());
    EXPECT_FALSE(flat.controller->climbladder);
}

TEST(Lightflicker, StaysWithinItsRangeAndLightsFlickerOutOfStep)
{
    Engine world;
    Light* lights[2] = {};
    // A reference to the array slot, so that assigning light below fills lights itself.
    for (auto*& light : lights) {
        GameObject& o = world.CreateRoot("Lamp");
        light = &o.AddComponent<Light>();
        o.AddComponent<Lightflicker>();
    }
    // Starting values lie outside the expected range of 0.5 to 2.5 on the opposite sides, so the
    // first samples replace them.
    float lowest = 10, highest = 0;
    bool differ = false;
    for (int i = 0; i < 600; ++i) {
        world.Step(kFrameTime);
        for (Light* l : lights) {
            lowest = std::min(lowest, l->intensity);
            highest = std::max(highest, l->intensity);
        }
        // Stays true once set: a single frame with different intensities is enough, as two lights
        // may match now and then.
        differ = differ || lights[0]->intensity != lights[1]->intensity;
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 2.5f);
    EXPECT_GT(highest - lowest, 0.3f) << "it flickers";
    EXPECT_TRUE(differ);
}

TEST(RotateObject, TurnsAboutItsForwardAxisBySenseAndNotForOtherValues)
{
    struct Case {
        // Kept as an int so that 7, which is neither sense, can be cast in and shown to cause no
        // turn.
        int direction;
        float upX;  // where its up points after a quarter turn
    };
    // Looking along +z, a clockwise quarter turn takes up toward -x... by the turn's sign.
    const Case cases[] = {{CLOCKWISE, -1.0f}, {ANTICLOCKWISE, 1.0f}, {7, 0.0f}};
    for (const Case& c : cases) {
        Engine world;
        GameObject& fan = world.CreateRoot("Fan");
        auto& rotate = fan.AddComponent<RotateObject>();
        rotate.degreesToRotate = 90.0f;
        rotate.directionToRotate = static_cast<DirectionToRotate>(c.direction);
        // Sixty frames at this setting amount to the quarter turn that the expected values assume.
        for (int i = 0; i < 60; ++i) world.Step(kFrameTime);
        EXPECT_NEAR(fan.transform.Up().x, c.upX, 0.02f) << c.direction;
        EXPECT_NEAR(fan.Forward().z, 1.0f, 1e-3f) << "the axis itself stays";
    }
}

TEST(EdgeClimbTriggerActivate, AnyEntrySwitchesTheOtherTriggerOnForGood)
{
    Engine world;
    BodyScene::Solid(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& edge = world.CreateRoot("Edge");
    edge.transform.SetLocalPosition({0, 0.5f, 0});
    auto& box = edge.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // Centred at y = 0.5, the trigger fills the space from the floor up to 1, and the crate
    // dropped from 3 falls into it.
    box.size = {2, 1, 2};
    GameObject& other = world.CreateRoot("Climb");
    auto& target = other.AddComponent<BoxCollider>();
    target.isTrigger = true;
    target.SetEnabled(false);
    edge.AddComponent<EdgeClimbTriggerActivate>().triggerToActivate = &target;

    GameObject& crate = world.CreateRoot("Crate");  // not the player: anything counts
    crate.transform.SetLocalPosition({0, 3, 0});
    crate.AddComponent<SphereCollider>().radius = 0.2f;
    crate.AddComponent<Rigidbody>();
    for (int i = 0; i < 60; ++i) world.Step(kFrameTime);
    EXPECT_TRUE(target.Enabled());
    // Far outside the trigger but still above the floor, so leaving is what gets tested; the
    // target must stay enabled.
    crate.SetPosition({8, 3, 8});
    for (int i = 0; i < 10; ++i) world.Step(kFrameTime);
    EXPECT_TRUE(target.Enabled());
}

TEST(AudioManager, AppliesTheSettingsToItsSourcesTheNextFrame)
{
    Engine world;
    MemoryPreferences prefs;
    world.GetServices().prefs = &prefs;
    GameObject& root = world.CreateRoot("Audio");
    auto& manager = root.AddComponent<AudioManager>();
    manager.soundSources = &root.CreateChild("Sounds");
    manager.musicSources = &root.CreateChild("Music");
    SoundSource* effects[] = {&manager.soundSources->CreateChild("A").AddComponent<SoundSource>(),
                              &manager.soundSources->CreateChild("B").AddComponent<SoundSource>()};
    SoundSource& music = manager.musicSources->CreateChild("M").AddComponent<SoundSource>();
    world.Step(kFrameTime);
    // Music is scaled by one half and effects are not, so the later setting of 0.4 gives 0.2.
    EXPECT_FLOAT_EQ(music.volume, 0.5f) << "Music at its default 1 plays at half";
    EXPECT_FLOAT_EQ(effects[1]->volume, 1.0f);
    prefs.SetFloat("Sound", 0.0f);
    prefs.SetFloat("Music", 0.4f);
    world.Step(kFrameTime);
    for (SoundSource* s : effects) EXPECT_FLOAT_EQ(s->volume, 0.0f);
    EXPECT_FLOAT_EQ(music.volume, 0.2f);
}

// The volumes are set again only when something changed: a source that comes later, and a
// setting written straight into the profile, are taken up all the same.
TEST(AudioManager, TakesUpASourceAddedLaterAndASettingWrittenStraightIn)
{
    Engine world;
    MemoryPreferences prefs;
    prefs.SetFloat("Sound", 0.3f);
    world.GetServices().prefs = &prefs;
    GameObject& root = world.CreateRoot("Audio");
    auto& manager = root.AddComponent<AudioManager>();
    // Only the sounds root is assigned in this test, so the manager also has to run without music
    // sources.
    manager.soundSources = &root.CreateChild("Sounds");
    SoundSource& first = manager.soundSources->CreateChild("A").AddComponent<SoundSource>();
    // Several frames pass first, so the manager has already applied the volume before the second
    // source appears.
    for (int i = 0; i < 3; ++i) world.Step(kFrameTime);
    SoundSource& late = manager.soundSources->CreateChild("B").AddComponent<SoundSource>();
    world.Step(kFrameTime);
    EXPECT_FLOAT_EQ(late.volume, 0.3f);
    // Writes to the stored map directly instead of through SetFloat, so the manager can notice the
    // change only by reading the value again.
    prefs.values["Sound"] = 0.7f;
    world.Step(kFrameTime);
    EXPECT_FLOAT_EQ(first.volume, 0.7f);
    EXPECT_FLOAT_EQ(late.volume, 0.7f);
}

TEST(CursorResolver, FreesAndShowsTheCursorEveryFrame)
{
    DisplayState display;
    // Both flags start opposite to the expected result, so the test cannot pass unless the
    // component changes them.
    display.cursorLocked = true;
    display.cursorVisible = false;
    Engine world;
    world.GetServices().display = &display;
    world.CreateRoot("Cursor").AddComponent<CursorResolver>();
    world.Step(kFrameTime);
    EXPECT_FALSE(display.cursorLocked);
    EXPECT_TRUE(display.cursorVisible);
}

}  // namespace
}  // namespace sl::test
