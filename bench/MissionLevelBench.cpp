#include <benchmark/benchmark.h>

#include "content/Scenes.h"
#include "kit/TouchControls.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "tests/support/MemoryPreferences.h"

namespace {

using namespace sl;

// One frame of the mission level while mission 60's 13 soldiers patrol, with the full HUD
// (auto-fire ray included) and the touch controls read by the kit, a finger on the look stick.
void BM_MissionLevelFrame(benchmark::State& state)
{
    // Just enough profile for the level: the mission, defaults for the rest.
    test::MemoryPreferences prefs;
    prefs.SetInt(keys::MissionId, 60);
    TouchControls touch;
    touch.SetAxis("Joystick Look X", 0.3f);
    World world;
    world.GetServices().prefs = &prefs;
    world.GetServices().input = &touch;
    world.AddFramePoller([&touch] { touch.BeginFrame(); });
    RegisterScenes(world);
    world.LoadSceneNow(kMissionLevel);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_MissionLevelFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
