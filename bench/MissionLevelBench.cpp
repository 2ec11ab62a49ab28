#include <benchmark/benchmark.h>

#include "bench/MissionBenchLevel.h"

#include <optional>
#include <string>

#include "content/LevelProps.h"
#include "content/Scenes.h"
#include "kit/NavMesh.h"
#include "kit/TouchControls.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "tests/support/MemoryPreferences.h"

namespace {

using namespace sl;

// One frame of the mission level while mission 60's 13 soldiers patrol, with the full HUD
// (auto-fire ray included) and the touch controls read by the kit, a finger on the look stick.
void BM_MissionLevelFrame(benchmark::State& state)
{
    bench::MissionBenchLevel level(60);
    level.touch.SetAxis("Joystick Look X", 0.3f);
    level.Load(10);
    for (auto _ : state) level.world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_MissionLevelFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame while the player fights: the trigger and the sights held, the view turning,
// so the recoil settles, the sights ease the view and the marks fade every frame.
void BM_MissionLevelFrameFiring(benchmark::State& state)
{
    bench::MissionBenchLevel level(60);
    level.touch.SetAxis("Joystick Look X", 0.3f);
    level.touch.Hold("Fire");
    level.touch.Hold("Zoom");
    level.Load(10);
    for (auto _ : state) level.world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_MissionLevelFrameFiring)->Repetitions(5)->ReportAggregatesOnly(true);

// The mission level built again, as a restart does: the old level goes and the new one is
// made, its floor for the soldiers included, up to its first frame.
void BM_MissionLevelLoad(benchmark::State& state)
{
    bench::MissionBenchLevel level(60);
    level.Load(1);
    for (auto _ : state) level.Load(1);
}
BENCHMARK(BM_MissionLevelLoad)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The level's first load in a process: no floor or street dressing kept from an earlier load,
// the baked floor taken from the assets' file (read once, as the first squad reads it).
void BM_MissionLevelFirstLoad(benchmark::State& state)
{
    bench::MissionBenchLevel level(60);
    level.Load(1);
    const std::optional<std::string> baked = level.world.GetResources().LoadText(kBakedFloorsPath);
    if (!baked || NavMesh::TakeBakedFloors(*baked) == 0) {
        state.SkipWithError("no baked floor in the assets");
        return;
    }
    for (auto _ : state) {
        NavMesh::ForgetFloors();
        level_look::ForgetStreetDressings();
        NavMesh::TakeBakedFloors(*baked);
        level.Load(1);
    }
}
BENCHMARK(BM_MissionLevelFirstLoad)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
