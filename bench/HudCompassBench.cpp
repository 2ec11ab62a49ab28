#include <benchmark/benchmark.h>

#include "bench/MissionBenchLevel.h"

#include "mission/HudCompass.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace {

using namespace sl;

// The compass's work for one frame of mission 60 at its busiest: all 13 soldiers marked as
// just noticed and every objective revealed, the strip and the edge arrows laid out.
void BM_HudCompassMission60(benchmark::State& state)
{
    bench::MissionBenchLevel level(60);
    level.Load(2);
    World& world = level.world;
    GameObject* mission = world.Find("Mission60");
    auto* compass = world.FindComponent<HudCompass>("Compass");
    if (!mission || !compass) {
        state.SkipWithError("no mission level");
        return;
    }
    for (std::size_t i = 0; i < mission->ChildCount(); ++i) {
        GameObject* child = mission->Child(i);
        if (auto* soldier = child->GetComponent<EnemySoldier>()) {
            soldier->noticedAt = world.Time();  // the clock stands still: just now, every time
            soldier->noticedWhere = child->Position();
        } else {
            child->SetActive(true);
        }
    }
    compass->Refresh();
    state.counters["marks"] = static_cast<double>(compass->Markers().size());
    for (auto _ : state) compass->Refresh();
}
BENCHMARK(BM_HudCompassMission60)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
