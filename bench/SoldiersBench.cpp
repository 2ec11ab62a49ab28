#include <benchmark/benchmark.h>

#include "bench/MissionBenchLevel.h"

#include <vector>

#include "content/LevelLayout.h"
#include "content/Scenes.h"
#include "kit/NavMesh.h"
#include "kit/SoldierBrain.h"
#include "kit/TouchControls.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "engine/HeadlessResources.h"
#include "tests/support/MemoryPreferences.h"
#include "platform/FrameRate.h"

namespace {

using namespace sl;

// One frame of mission 60 with all 13 soldiers fighting: they stand along the street the
// player is in, in sight, each told where the player is by a graze; the player is healed
// every frame so the fight goes on.
void BM_Mission60FrameAllAttacking(benchmark::State& state)
{
    bench::MissionBenchLevel level(60);
    level.Load(1);
    Engine& world = level.world;

    GameObject* rig = world.Find("PlayerRig");
    auto* player = world.FindComponent<ShooterPlayer>("PlayerBody");
    GameObject* mission = world.Find("Mission60");
    if (!rig || !player || !mission) {
        state.SkipWithError("no mission level");
        return;
    }
    rig->SetPosition({0.0f, 0.0f, 0.0f});
    std::vector<SoldierBrain*> brains;
    int i = 0;
    for (EnemySoldier* soldier : mission->GetComponentsInChildren<EnemySoldier>()) {
        const float side = i % 2 ? 3.0f : -3.0f;
        const float along = (i % 4 < 2 ? 1.0f : -1.0f) * (8.0f + 4.0f * static_cast<float>(i / 4));
        soldier->Object().SetPosition({side, 0.0f, along});
        DealDamage(soldier->Object(), HitZone::Legs, 1.0f, {true, {}, false});
        brains.push_back(soldier->Object().GetComponent<SoldierBrain>());
        ++i;
    }
    for (int f = 0; f < 30; ++f) world.Step(kFrameTime);
    int attacking = 0;
    for (const SoldierBrain* brain : brains) attacking += brain && brain->State() == SoldierState::Attack;
    state.counters["attacking"] = attacking;
    for (auto _ : state) {
        player->hitPoints = kFullHitPoints;
        world.Step(kFrameTime);
    }
}
BENCHMARK(BM_Mission60FrameAllAttacking)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The level's floor made from its boxes, as the first load of a layout makes it: each
// build has one box a hair apart, so none is taken from the floors already made.
void BM_NavMeshBuild(benchmark::State& state)
{
    HeadlessResources resources(STRIKELINE_ASSETS_DIR);
    const LevelLayout layout = MissionLevelLayout(resources);
    auto bounds = [](const LevelBox& box) {
        const Vec3 half = box.size * 0.5f;
        return Bounds{box.center - half, box.center + half};
    };
    std::vector<Bounds> solids{bounds(layout.ground)};
    for (const auto* group : {&layout.walls, &layout.buildings, &layout.cover})
        for (const LevelBox& box : *group) solids.push_back(bounds(box));
    float nudge = 0.0f;
    for (auto _ : state) {
        solids.back().max.y += (nudge += 1e-4f);
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(solids));
    }
}
BENCHMARK(BM_NavMeshBuild)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
