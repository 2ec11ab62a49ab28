#include <benchmark/benchmark.h>

#include <iostream>

#include "content/Scenes.h"
#include "desktop/Window.h"
#include "engine/Engine.h"
#include "menus/RewardSchedule.h"
#include "platform/LocalClock.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "render/UiCanvas.h"
#include "services/FileResources.h"
#include "services/PngCodec.h"
#include "tests/support/FixedClock.h"
#include "tests/support/MemoryPreferences.h"

namespace {

using namespace sl;

// One drawn and presented frame of the main menu at 1280 x 720 with the real
// pictures: the CPU time of the game's thread (the benchmark's measure), the
// software rasteriser's own threads aside. Needs a display (run under xvfb-run).
void BM_MainMenuFrame(benchmark::State& state)
{
    std::string error;
    auto window = Window::Open({1280, 720, false, false}, &error);
    auto canvas = window ? UiCanvas::Create(&error) : nullptr;
    if (!canvas) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    test::MemoryPreferences prefs;
    prefs.SetString(keys::WelcomeMenu, "Showed");
    prefs.SetString(keys::RewardsMenu, "Showed");
    prefs.SetInt(keys::Date, DateStamp({2026, 3, 10}));
    prefs.SetInt(keys::Day, 1);
    prefs.SetString(DayRewardKey(1), "Received");
    test::FixedClock clock;
    PngCodec codec;
    Engine world;
    world.GetServices().prefs = &prefs;
    world.GetServices().clock = &clock;
    world.SetResources(std::make_unique<FileResources>(STRIKELINE_ASSETS_DIR, codec, std::cerr));
    RegisterScenes(world);
    world.LoadSceneNow(kMenuScene);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    const PixelSize size = window->DrawableSize();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        canvas->Draw(world, size.width, size.height, UiLook{});
        window->Present();
    }
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
