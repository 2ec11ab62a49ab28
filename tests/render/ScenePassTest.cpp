#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/Engine.h"
#include "platform/World.h"
#include "render/ScenePass.h"
#include "platform/FrameRate.h"

namespace sl {
namespace {

// A camera at the origin looking along +z, and whatever the case puts in front of it.
struct ScenePassTest : ::testing::Test {
    Engine world;
    GameObject* eye = nullptr;
    Camera* camera = nullptr;

    void SetUp() override
    {
        world.Build([&](World& w) {
            eye = &w.CreateRoot("Eye");
            camera = &eye->AddComponent<Camera>();
            camera->farClip = 100.0f;
        });
    }

    MeshRenderer& Crate(Vec3 at, Color color = {})
    {
        MeshRenderer* r = nullptr;
        world.Build([&](World& w) {
            GameObject& o = w.CreateRoot("Crate");
            o.transform.SetLocalPosition(at);
            r = &o.AddComponent<MeshRenderer>();
            r->material.color = color;
        });
        return *r;
    }

    Light& AddLight(Vec3 at, LightType type = LightType::Point)
    {
        Light* l = nullptr;
        world.Build([&](World& w) {
            GameObject& o = w.CreateRoot("Lamp");
            o.transform.SetLocalPosition(at);
            l = &o.AddComponent<Light>();
            l->type = type;
            l->range = 6.0f;
        });
        return *l;
    }

    SceneView Collect(int maxLights = 4) { return CollectScene(world, {16.0f / 9.0f, maxLights}); }
};

TEST_F(ScenePassTest, WithoutACameraNothingIsDrawn)
{
    Crate({0, 0, 5});
    eye->SetActive(false);
    const SceneView view = Collect();
    EXPECT_FALSE(view.hasCamera);
    EXPECT_TRUE(view.world.empty());
}

TEST_F(ScenePassTest, RepeatedMeshesInViewAreOneBatchAndTheRestIsCulled)
{
    for (int i = 0; i < 10; ++i) Crate({static_cast<float>(i) - 5.0f, 0.0f, 10.0f});
    Crate({0, 0, -5});                               // behind
    Crate({0, 0, 150});                              // past the far plane
    Crate({40, 0, 5});                               // far off to the side
    Crate({0, 0, 8}, {1, 0, 0, 1});                  // another colour: another batch
    Crate({0, 0, 95}).size = {0.05f, 0.05f, 0.05f};  // in view, but less than a pixel across
    const SceneView view = Collect();
    ASSERT_EQ(view.world.size(), 2u);
    EXPECT_EQ(view.world[0].instances.size(), 10u);
    EXPECT_EQ(view.world[1].instances.size(), 1u);
    EXPECT_EQ(view.drawn, 11);
    EXPECT_EQ(view.culled, 4);
}

// The pass reads the world's lists of live renderers: whatever switches a mesh off, on
// or away must show in the next frame without a walk of the scene.
TEST_F(ScenePassTest, MeshesSwitchedOffOnOrDestroyedLeaveAndJoinTheView)
{
    MeshRenderer& first = Crate({0, 0, 10});
    MeshRenderer& second = Crate({1, 0, 10});
    Crate({-1, 0, 10});
    auto drawn = [&] { return Collect().drawn; };
    ASSERT_EQ(drawn(), 3);
    first.Object().SetActive(false);
    EXPECT_EQ(drawn(), 2);
    second.SetEnabled(false);
    EXPECT_EQ(drawn(), 1);
    first.Object().SetActive(true);
    second.SetEnabled(true);
    EXPECT_EQ(drawn(), 3);
    first.Object().Destroy();
    world.Step(kFrameTime);
    EXPECT_EQ(drawn(), 2);
    // A second world keeps lists of its own.
    Engine other;
    other.Build([](World& w) { w.CreateRoot("Crate").AddComponent<MeshRenderer>(); });
    EXPECT_EQ(LiveRenderers(other, RenderKind::Mesh).size(), 1u);
    EXPECT_EQ(drawn(), 2);
}

TEST_F(ScenePassTest, ABigBoxWhoseCentreIsOutOfViewIsStillDrawn)
{
    // A street under the camera's feet: its centre is behind, its length runs ahead.
    MeshRenderer& street = Crate({0, -1, -20});
    street.size = {6.0f, 0.1f, 80.0f};
    EXPECT_EQ(Collect().drawn, 1);
}

TEST_F(ScenePassTest, WhatHangsUnderTheCameraIsDrawnInHandNeverCulled)
{
    MeshRenderer* gun = nullptr;
    world.Build([&](World&) {
        GameObject& o = eye->CreateChild("Gun");
        o.transform.SetLocalPosition({0.2f, -0.2f, 0.01f});  // nearer than the near plane
        gun = &o.AddComponent<MeshRenderer>();
        gun->meshName = "Weapon4";
    });
    SceneView view = Collect();
    EXPECT_TRUE(view.world.empty());
    EXPECT_FALSE(view.inHand.empty());
    gun->SetEnabled(false);
    view = Collect();
    EXPECT_TRUE(view.inHand.empty());
}

TEST_F(ScenePassTest, TheSunAndTheNearestLightsInViewAreKept)
{
    AddLight({0, 10, 0}, LightType::Directional).color = {1, 0.9f, 0.8f, 1};
    for (float z : {30.0f, 6.0f, 18.0f, 12.0f, 24.0f, 40.0f}) AddLight({0, 2, z});
    AddLight({0, 2, -30});  // behind, out of its range of the view
    const SceneView view = Collect(4);
    ASSERT_TRUE(view.sun.has_value());
    EXPECT_FLOAT_EQ(view.sun->color.g, 0.9f);
    ASSERT_EQ(view.lights.size(), 4u);
    const float expected[] = {6, 12, 18, 24};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(view.lights[i].position.z, expected[i]);
}

TEST_F(ScenePassTest, TheScopeNarrowsTheViewWhileItShows)
{
    GameObject* scope = nullptr;
    world.Build([&](World& w) { scope = &w.CreateRoot("Scope", false); });
    camera->zoomWhileActive = scope;
    EXPECT_FLOAT_EQ(Collect().camera.fieldOfView, camera->fieldOfView);
    scope->SetActive(true);
    EXPECT_FLOAT_EQ(Collect().camera.fieldOfView, camera->zoomedFieldOfView);
}

TEST_F(ScenePassTest, ParticlesGlowOrCoverByTheirEmitter)
{
    EffectEmitter* sparks = nullptr;
    EffectEmitter* smoke = nullptr;
    world.Build([&](World& w) {
        GameObject& o = w.CreateRoot("Effects");
        o.transform.SetLocalPosition({0, 0, 5});
        sparks = &o.CreateChild("Sparks").AddComponent<EffectEmitter>();
        sparks->additive = true;
        smoke = &o.CreateChild("Smoke").AddComponent<EffectEmitter>();
    });
    sparks->Emit(5, {0, 0, 5});
    smoke->Emit(3, {0, 0, 5});
    smoke->Emit(2, {0, 0, -5});  // behind the camera
    const SceneView view = Collect();
    EXPECT_EQ(view.glows.size(), 5u);
    EXPECT_EQ(view.smokes.size(), 3u);
}

TEST_F(ScenePassTest, MarksLieOnTheirSurfaceAndFlashesAreStars)
{
    EffectEmitter* marks = nullptr;
    EffectEmitter* flash = nullptr;
    world.Build([&](World& w) {
        GameObject& o = w.CreateRoot("Effects");
        marks = &o.CreateChild("Marks").AddComponent<EffectEmitter>();
        marks->look = ParticleLook::Mark;
        marks->speed = 0.0f;
        marks->startSize = marks->endSize = 0.2f;
        marks->startColor = {0.8f, 0.8f, 0.8f, 1.0f};
        flash = &o.CreateChild("Flash").AddComponent<EffectEmitter>();
        flash->look = ParticleLook::Star;
        flash->additive = true;
    });
    // Two marks on a wall facing the camera, one on the floor, one out of sight.
    marks->Emit(1, {0, 0, 5.0f - kMarkStandOff}, {0, 0, -1});
    marks->Emit(1, {1, 0, 5.0f - kMarkStandOff}, {0, 0, -1});
    marks->Emit(1, {0, -1.0f + kMarkStandOff, 4}, {0, 1, 0});
    marks->Emit(1, {0, 0, -5}, {0, 0, 1});
    flash->Emit(2, {0, 0, 2});
    const SceneView view = Collect();
    EXPECT_EQ(view.flashes.size(), 2u);
    EXPECT_TRUE(view.glows.empty() && view.smokes.empty()) << "marks and stars are not blobs";
    ASSERT_EQ(view.world.size(), 1u) << "one batch for the marks of one fade";
    const DrawBatch& b = view.world.front();
    EXPECT_EQ(b.material.texture, kMarkTexture);
    EXPECT_EQ(b.material.tiling, kMeshCoordinates) << "the picture is laid by the square's own coordinates";
    EXPECT_LT(b.material.color.a, 1.0f) << "drawn over the wall, blended";
    ASSERT_EQ(b.instances.size(), 3u);
    for (const glm::mat4& m : b.instances) {
        const glm::vec3 up(m[1]);  // the square's normal
        const glm::vec3 at(m[3]);
        const bool onFloor = up.y > 0.5f;
        EXPECT_NEAR(glm::length(up), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(up, onFloor ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
        // Just proud of the surface, the square spanning the mark's size in its plane.
        const float off = onFloor ? at.y + 1.0f : 5.0f - at.z;
        EXPECT_GT(off, 0.001f);
        EXPECT_LT(off, 0.01f);
        EXPECT_NEAR(glm::length(glm::vec3(m[0])), 0.2f, 1e-4f);
        EXPECT_NEAR(glm::dot(glm::vec3(m[0]), up), 0.0f, 1e-4f);
        EXPECT_GT(glm::dot(glm::cross(glm::vec3(m[0]), up), glm::vec3(m[2])), 0.0f) << "it faces out, not in";
    }
}

TEST_F(ScenePassTest, SoldiersShareTheirPiecesBatches)
{
    world.Build([&](World& w) {
        for (int i = 0; i < 3; ++i) {
            GameObject& o = w.CreateRoot("Soldier");
            o.transform.SetLocalPosition({static_cast<float>(i), 0, 8});
            auto& figure = o.AddComponent<SoldierFigure>();
            figure.head = {{-0.15f, 1.5f, -0.15f}, {0.15f, 1.8f, 0.15f}};
            figure.torso = {{-0.3f, 0.8f, -0.175f}, {0.3f, 1.5f, 0.175f}};
            figure.legs = {{-0.25f, 0.0f, -0.15f}, {0.25f, 0.9f, 0.15f}};
        }
    });
    const SceneView view = Collect();
    std::size_t pieces = 0;
    for (const DrawBatch& b : view.world) pieces += b.instances.size();
    EXPECT_EQ(pieces % 3, 0u);
    EXPECT_GT(pieces, 3u * 10u) << "a figure has a dozen pieces or more";
    EXPECT_LE(view.world.size(), 6u) << "a batch a mesh and surface, not a piece";
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// A narrower screen keeps the 16:9 width of the view, so what sits at its sides (the weapon
// in hand) keeps its place; a wider one shows more at the sides at the same height.
TEST(DrawnFieldOfView, NarrowScreensKeepTheWideWidthAndWideOnesTheHeight)
{
    auto halfWidth = [](float fov, float aspect) { return std::tan(glm::radians(fov) * 0.5f) * aspect; };
    const float wide = halfWidth(60.0f, 16.0f / 9.0f);
    struct Case {
        float aspect;
        bool keepsHeight;
    };
    for (const Case c :
         {Case{16.0f / 9.0f, true}, Case{21.0f / 9.0f, true}, Case{16.0f / 10.0f, false}, Case{4.0f / 3.0f, false}}) {
        const float drawn = DrawnFieldOfView(60.0f, c.aspect);
        if (c.keepsHeight)
            EXPECT_FLOAT_EQ(drawn, 60.0f) << c.aspect;
        else
            EXPECT_NEAR(halfWidth(drawn, c.aspect), wide, 1e-5f) << c.aspect;
    }
}

}  // namespace
}  // namespace sl
