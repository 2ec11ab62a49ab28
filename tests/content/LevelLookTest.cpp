/*
 * Checks how a level looks by asking for the picture's ingredients instead of drawing it. Most of
 * the tests load a numbered mission, let some frames pass, and then read the collected scene view
 * or the renderers and lights on named objects. Where the look depends on play, the test first
 * changes the game (kills the soldiers, enters a capture point) and runs frames again before it
 * looks. The prop test needs no mission: it builds a bare world with a ladder, a lamp and a
 * windmill and dresses just those.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "kit/SoldierBody.h"
#include "mission/MissionCatalogue.h"
#include "platform/Colliders.h"
#include "platform/Render.h"
#include "content/LevelLook.h"
#include "render/Mesh.h"
#include "render/ScenePass.h"
#include "tests/mission/MissionLevelFixture.h"

namespace sl::test {
namespace {

// Missions count from 1, which leaves 0 free to mean that no mission has that many points. Callers
// must rule out 0 before loading a level.
int FirstMissionWithCapturePoints(std::size_t count)
{
    for (int n = 1; n <= kMissionCount; ++n)
        if (Mission(n).capturePoints.size() >= count) return n;
    return 0;
}

TEST(LevelLook, TheSpawnViewShowsTheLevelLitByTheSunWithTheWeaponInHand)
{
    MissionLevel level(1);
    level.Frames(30);
    const SceneView view = CollectScene(level.world, {16.0f / 9.0f, 4});
    ASSERT_TRUE(view.hasCamera);
    EXPECT_NEAR(view.camera.eye.y, level.PlayerBody().Position().y + 1.6f, 0.05f) << "eyes at the aim";
    EXPECT_TRUE(view.sun.has_value());
    EXPECT_GT(view.drawn, 50) << "streets, buildings, windows";
    EXPECT_GT(view.culled, 0) << "what is behind is left out";
    EXPECT_FALSE(view.inHand.empty()) << "the weapon in hand";
}

// The figure's boxes are listed as head, torso and legs, and `zone` steps through them alongside
// kSoldierBody. That table must therefore keep the same order and hold no more than three zones,
// or a part is held against the wrong box.
TEST(LevelLook, EverySoldierIsDrawnAroundTheHitBoxesShotsUse)
{
    MissionLevel level(60);
    for (int i = 1; i <= level.Manager().killsTarget; ++i) {
        GameObject& body = *level.Soldier(i).Object().Child(0);
        const SoldierFigure* figure = body.GetComponent<SoldierFigure>();
        ASSERT_NE(figure, nullptr) << i;
        const Bounds* drawn[] = {&figure->head, &figure->torso, &figure->legs};
        std::size_t zone = 0;
        for (const BodyZone& part : kSoldierBody) {
            const BoxCollider* box = body.FindChild(part.name)->GetComponent<BoxCollider>();
            // The figure keeps corners while the collider keeps a centre and a full size, so the
            // corners are converted first: a part from 0 to 0.8 in height has its centre at 0.4
            // and a size of 0.8.
            const Vec3 centre = (drawn[zone]->min + drawn[zone]->max) * 0.5f;
            const Vec3 size = drawn[zone]->max - drawn[zone]->min;
            EXPECT_LT((centre - box->center).Length(), 1e-5f) << part.name;
            EXPECT_LT((size - box->size).Length(), 1e-5f) << part.name;
            ++zone;
        }
    }
}

TEST(LevelLook, ObjectivesAreDrawnOnlyOnceTheMissionRevealsThem)
{
    MissionLevel level(1);
    ASSERT_GE(Mission(1).bombs, 1);
    GameObject& bomb = level.Objective("Bomb1");
    const MeshRenderer* bombCase = bomb.FindChild("BombCase")->GetComponent<MeshRenderer>();
    level.Frames(2);
    EXPECT_FALSE(bombCase->IsLive());
    level.KillAll();
    // The reveal takes effect as frames run, so the renderer is read again only after these two.
    level.Frames(2);
    EXPECT_TRUE(bombCase->IsLive());

    // Its timer lamp blinks: lit some of the time, dark the rest.
    const Light* lamp = bomb.FindChild("BombCase")->FindChild("TimerLamp")->GetComponent<Light>();
    // Over 120 frames a lamp stuck on would count 120 and one stuck off 0. Both limits leave those
    // out without tying the test to a blink rate.
    int lit = 0;
    for (int f = 0; f < 120; ++f) {
        level.Frames(1);
        lit += lamp->Enabled() ? 1 : 0;
    }
    EXPECT_GT(lit, 10);
    EXPECT_LT(lit, 110);
}

TEST(LevelLook, OnlyTheCapturePointThePlayerStandsInFills)
{
    // Two points are needed so that one is left without the player in it.
    const int mission = FirstMissionWithCapturePoints(2);
    ASSERT_NE(mission, 0);
    MissionLevel level(mission);
    level.Frames(2);
    level.KillAll();
    level.Frames(2);
    const std::string first = std::string("CapturePoint") + Mission(mission).capturePoints[0];
    const std::string second = std::string("CapturePoint") + Mission(mission).capturePoints[1];
    auto fill = [&](const std::string& name) {
        return level.Objective(name).FindChild("ZoneMarking")->FindChild("Fill")->GetComponent<MeshRenderer>();
    };
    level.Enter(first);
    level.Seconds(1.0);
    EXPECT_TRUE(fill(first)->Enabled());
    // The marking grows with the panel's progress up to a width of 4: at a fillAmount of 0.5 it is
    // 2 wide. The next check, a width above 1, asks for about a quarter of the capture after one
    // second.
    EXPECT_NEAR(fill(first)->size.x, 4.0f * level.Progress("CapturePanel").fillAmount, 0.05f);
    EXPECT_GT(fill(first)->size.x, 1.0f);
    EXPECT_FALSE(fill(second)->Enabled());
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// The props as the level places them: a ladder's trigger, a light hung up high, a turning prop.
TEST(LevelLookProps, LaddersLightsAndTheTurningPropAreGivenTheirShapes)
{
    Engine world;
    GameObject* ladder = nullptr;
    GameObject* lamp = nullptr;
    GameObject* windmill = nullptr;
    world.Build([&](World& w) {
        ladder = &w.CreateRoot("Ladders").CreateChild("Ladder1");
        auto& trigger = ladder->AddComponent<BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {1.2f, 8.3f, 1.0f};
        lamp = &w.CreateRoot("StreetLights").CreateChild("StreetLight1");
        lamp->transform.SetLocalPosition({0, 6, 0});
        lamp->AddComponent<Light>();
        windmill = &w.CreateRoot("Windmill");
        windmill->transform.SetLocalPosition({0, 12, 0});
        // Dressing comes last because it works on the props already in the world, and the ladder's
        // height is read from the trigger set above.
        level_look::DressProps(w);
    });
    const MeshRenderer* rungs = ladder->GetComponent<MeshRenderer>();
    ASSERT_NE(rungs, nullptr);
    ASSERT_NE(rungs->mesh, nullptr);
    const Bounds b = MeshBounds(*rungs->mesh);
    EXPECT_NEAR(b.max.y - b.min.y, 8.3f, 0.01f) << "the rails run the trigger's height";
    // A box of twelve triangles takes 36 indices, so this asks for more than twenty boxes' worth,
    // 720 indices.
    EXPECT_GT(rungs->mesh->indices.size(), 36u * 20u) << "rungs all the way up";

    // The lamp's post reaches down to the ground.
    const auto posts = lamp->GetComponentsInChildren<MeshRenderer>();
    // The lamp hangs at 6 and each piece's centre is measured from it, so a piece centred at -2.95
    // and 5.9 tall ends at 6 - 2.95 - 2.95 = 0.1. With no pieces at all the start value stays and
    // the check fails.
    float lowest = 1e9f;
    for (const MeshRenderer* r : posts) lowest = std::min(lowest, 6.0f + r->center.y - r->size.y * 0.5f);
    EXPECT_NEAR(lowest, 0.1f, 0.01f);

    EXPECT_NE(windmill->GetComponent<MeshRenderer>(), nullptr);
    GameObject* mast = world.Find("WindmillMast");
    ASSERT_NE(mast, nullptr);
    EXPECT_EQ(mast->Parent(), nullptr) << "the mast does not turn with the blades";
}

}  // namespace
}  // namespace sl::test
