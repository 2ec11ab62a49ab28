#include <benchmark/benchmark.h>

#include "bench/MissionBenchLevel.h"

#include "content/Scenes.h"
#include "kit/TouchControls.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "platform/Render.h"
#include "render/ScenePass.h"
#include "tests/support/MemoryPreferences.h"

namespace {

using namespace sl;

// The renderer's game-thread work for mission 60's 3D view each frame, before any GL
// call: culling the listed renderers, batching, posing the soldiers' figures and picking
// the nearest lights. It visits the lists by kind, not the scene's objects.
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
    std::size_t listed = 0;
    for (int kind = 0; kind < static_cast<int>(RenderKind::Count); ++kind)
        listed += LiveRenderers(world, static_cast<RenderKind>(kind)).size();
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_ScenePass)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
