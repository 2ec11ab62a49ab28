#include <benchmark/benchmark.h>

#include <sstream>

#include "content/Scenes.h"
#include "engine/Engine.h"
#include "platform/AssetsFolder.h"
#include "platform/LocalClock.h"
#include "platform/World.h"
#include "services/FileResources.h"
#include "services/PngCodec.h"
#include "tests/support/FixedClock.h"
#include "tests/support/MemoryPreferences.h"

namespace {

using namespace sl;

// The part of the start that reads files: building the menu scene with every picture and sound
// read from the assets folder and decoded, on fresh resources each time (nothing cached).
void BM_MenuSceneFromFiles(benchmark::State& state)
{
    const std::string folder = AssetsFolder::Find().path;
    if (folder.empty()) {
        state.SkipWithError("no assets folder");
        return;
    }
    test::MemoryPreferences prefs;
    test::FixedClock clock;
    PngCodec codec;
    std::ostringstream warnings;
    Engine world;
    world.GetServices().prefs = &prefs;
    world.GetServices().clock = &clock;
    RegisterScenes(world);
    for (auto _ : state) {
        world.SetResources(std::make_unique<FileResources>(folder, codec, warnings));
        world.LoadSceneNow(kMenuScene);
    }
}
BENCHMARK(BM_MenuSceneFromFiles)->Unit(benchmark::kMillisecond);

// One full-screen picture (the menu backdrop) read and decoded.
void BM_FullScreenPicture(benchmark::State& state)
{
    const std::string folder = AssetsFolder::Find().path;
    PngCodec codec;
    std::ostringstream warnings;
    for (auto _ : state) {
        FileResources resources(folder, codec, warnings);
        benchmark::DoNotOptimize(resources.LoadPicture("UI/Others/Background"));
    }
}
BENCHMARK(BM_FullScreenPicture)->Unit(benchmark::kMillisecond);

}  // namespace
