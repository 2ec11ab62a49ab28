#include <benchmark/benchmark.h>

#include "bench/MissionBenchLevel.h"

#include "content/Scenes.h"
#include "kit/TouchControls.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "render/ScenePass.h"
#include "tests/support/MemoryPreferences.h"

namespace {

using namespace sl;

// The renderer's walk of mission 60's level each frame: culling, batching, posing the
// soldiers' figures and picking the nearest lights, before any GL call.
void BM_ScenePass(benchmark::State& state)
{
    bench::MissionBenchLevel level(60);
    level.Load(10);
    World& world = level.world;
    std::size_t batches = 0;
    for (auto _ : state) {
        const SceneView view = CollectScene(world, {16.0f / 9.0f, 8, 720});
        batches = view.world.size();
        benchmark::DoNotOptimize(batches);
    }
    state.counters["batches"] = static_cast<double>(batches);
}
BENCHMARK(BM_ScenePass)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
