#include <benchmark/benchmark.h>

#include "bench/MissionBenchLevel.h"

#include "content/Scenes.h"
#include "kit/TouchControls.h"
#include "mission/MissionManager.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "tests/support/MemoryPreferences.h"

namespace {

using namespace sl;

// Mission 60's level, 13 soldiers on patrol, settled for a few frames.
struct Mission60 : bench::MissionBenchLevel {
    GameObject* body = nullptr;

    Mission60() : MissionBenchLevel(60)
    {
        Load(30);
        body = world.FindComponent<MissionManager>("MissionManager")->player;
    }
    std::vector<EnemySoldier*> Soldiers() const
    {
        return world.Find("MissionManager")->GetComponentsInChildren<EnemySoldier>();
    }
};

// A shot's ray across the level from the player's eyes, skipping the player.
void BM_MissionLevelRay(benchmark::State& state)
{
    Mission60 level;
    const Vec3 eyes = level.body->Position() + Vec3{0.0f, 1.6f, 0.0f};
    const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0.7f, -0.1f, 0.7f}, {-0.7f, 0.05f, 0.7f}};
    std::size_t i = 0;
    for (auto _ : state) {
        auto hit = level.world.Raycast(eyes, directions[i++ % std::size(directions)], 500.0f, ~LayerBit(kPlayerLayer));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_MissionLevelRay)->Repetitions(5)->ReportAggregatesOnly(true);

// One physics step as a frame makes it: the 13 soldiers' hit boxes moved, the player's
// body walked with collide-and-slide, then the collision world's step and its triggers.
void BM_MissionLevelPhysicsStep(benchmark::State& state)
{
    Mission60 level;
    auto soldiers = level.Soldiers();
    auto* body = level.body->GetComponent<CharacterController>();
    float sign = 1.0f;
    for (auto _ : state) {
        sign = -sign;
        for (EnemySoldier* s : soldiers)
            s->Object().SetPosition(s->Object().Position() + Vec3{0.02f * sign, 0.0f, 0.0f});
        body->Move(Vec3{0.05f * sign, -0.01f, 0.03f});
        level.world.Physics().Step(1.0f / 60.0f);
        auto overlaps = level.world.Physics().TriggerOverlaps();
        benchmark::DoNotOptimize(overlaps);
    }
    state.counters["soldiers"] = static_cast<double>(soldiers.size());
}
BENCHMARK(BM_MissionLevelPhysicsStep)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
