#include <benchmark/benchmark.h>

#include "content/Scenes.h"
#include "engine/Engine.h"
#include "menus/RewardSchedule.h"
#include "platform/LocalClock.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "profile/Session.h"
#include "tests/support/FixedClock.h"
#include "tests/support/MemoryPreferences.h"
#include "platform/FrameRate.h"

namespace {

using namespace sl;

// Loading the menu scene and running its first frame, for a returning player whose start chain
// runs through the welcome screen and the daily rewards to the main menu.
void BM_MenuSceneLoadAndFirstFrame(benchmark::State& state)
{
    test::MemoryPreferences prefs;
    prefs.SetString(keys::WelcomeMenu, "Showed");
    prefs.SetString(keys::RewardsMenu, "Showed");
    prefs.SetInt(keys::Date, DateStamp({2026, 3, 9}));
    prefs.SetInt(keys::Day, 1);
    prefs.SetString(DayRewardKey(1), "Received");
    test::FixedClock clock;
    Session session;
    Engine world;
    world.GetServices().session = &session;
    world.GetServices().prefs = &prefs;
    world.GetServices().clock = &clock;
    RegisterScenes(world);
    for (auto _ : state) {
        world.LoadSceneNow(kMenuScene);
        world.Step(kFrameTime);
        state.PauseTiming();
        prefs.SetInt(keys::Date, DateStamp({2026, 3, 9}));  // a new day at every load
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuSceneLoadAndFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
