/*
 * Measures how long a frame takes at a given quality level by drawing a private scene, built once
 * in the constructor, several times and taking the median. The scene has its own engine and
 * display state, so choosing a level here does not touch the game's own display. The eye is turned
 * slightly before each draw so that no picture can be reused.
 */
#include "app/QualityProbe.h"

#include <algorithm>
#include <chrono>
#include <epoxy/gl.h>
#include <vector>

#include "content/LevelLayout.h"
#include "content/LevelLook.h"
#include "platform/Render.h"
#include "engine/Engine.h"
#include "render/SceneRenderer.h"
#include "platform/FrameRate.h"

namespace sl {

namespace {

// A zero-based index, so the layout needs at least 60 spawn points; with fewer, a default place is
// used.
constexpr std::size_t kSpawnOfTheLastMission = 59;
constexpr int kSoldiers = 13;
constexpr float kEyeHeight = 1.6f;
constexpr float kSwayDegrees = 0.25f;

}  // namespace

QualityProbe::QualityProbe(Resources& resources) : world_(std::make_unique<Engine>())
{
    Engine& world = *world_;
    // The engine keeps a pointer to this member, which is declared before the engine and so
    // outlives it.
    world.GetServices().display = &display_;
    const LevelLayout layout = MissionLevelLayout(resources);
    GameObject& map = world.CreateRoot("ProbeMap");
    auto place = [&map](const LevelBox& box) { map.CreateChild(box.name).transform.SetLocalPosition(box.center); };
    place(layout.ground);
    for (const auto* group : {&layout.walls, &layout.buildings, &layout.cover})
        for (const LevelBox& box : *group) place(box);
    level_look::DressMap(world, map, layout);

    const SpawnPlace spawn =
        kSpawnOfTheLastMission < layout.spawnPoints.size() ? layout.spawnPoints[kSpawnOfTheLastMission] : SpawnPlace{};
    GameObject& eye = world.CreateRoot("ProbeEye");
    eye.SetPosition(spawn.position + Vec3{0.0f, kEyeHeight, 0.0f});
    facing_ = {0.0f, spawn.yaw, 0.0f};
    eye.SetEulerAngles(facing_);
    eye_ = &eye;
    eye.AddComponent<Camera>();
    const Vec3 forward = eye.Forward();
    // Forward turned a quarter in the ground plane: (0, 0, 1) gives (1, 0, 0).
    const Vec3 right{forward.z, 0.0f, -forward.x};
    for (int i = 0; i < kSoldiers; ++i) {
        GameObject& body = world.CreateRoot("ProbeSoldier");
        // Five staggered rows, 10 to 16 ahead, centred on the view: soldier 0 stands 10 ahead and
        // 8.4 to the left, soldier 6 is 11.5 ahead in the middle, soldier 12 is 13 ahead and 8.4
        // to the right.
        const float ahead = 10.0f + 1.5f * static_cast<float>(i % 5);
        const float across = 1.4f * static_cast<float>(i - kSoldiers / 2);
        body.SetPosition(spawn.position + forward * ahead + right * across);
        body.SetEulerAngles({0.0f, spawn.yaw + 180.0f, 0.0f});
        level_look::DressSoldier(body);
    }
    // One step makes every component live; nothing here has rules to run.
    world.Step(kFrameTime);
}

QualityProbe::~QualityProbe() = default;

const World& QualityProbe::Scene() const { return *world_; }

void QualityProbe::Sway(int frame)
{
    // The offset is added to the stored facing, not the current one, so the turns never add up.
    eye_->SetEulerAngles(facing_ + Vec3{0.0f, frame % 2 == 0 ? -kSwayDegrees : kSwayDegrees, 0.0f});
}

double QualityProbe::FrameMs(SceneRenderer& renderer, int level, int width, int height, int frames)
{
    using Clock = std::chrono::steady_clock;
    display_.qualityLevel = level;
    const bool dynamic = renderer.DynamicResolutionOn();
    // A resolution that adapts to load would hide the cost being measured; the former setting is
    // put back after the loop.
    renderer.SetDynamicResolution(false);
    renderer.Warm(level);
    std::vector<double> times;
    // Runs one frame more than asked, since frame 0 is drawn but not timed.
    for (int f = 0; f <= frames; ++f) {
        Sway(f);
        const Clock::time_point start = Clock::now();
        renderer.Draw(*world_, width, height);
        // Waits until the GL commands are done; without it the time would cover little more than
        // submitting them.
        glFinish();
        if (f > 0) times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    renderer.SetDynamicResolution(dynamic);
    std::sort(times.begin(), times.end());
    // Five times give index 2, the middle one; an even count takes the upper of the middle two.
    return times.empty() ? 0.0 : times[times.size() / 2];
}

}  // namespace sl
