#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "content/Scenes.h"
#include "kit/TouchControls.h"
#include "platform/PreferencesStore.h"
#include "platform/World.h"

namespace {

using namespace sl;

// Just enough profile for the level: "MissionId" and defaults for the rest.
class BenchPreferences : public PreferencesStore {
public:
    int GetInt(const std::string& key, int d) const override
    {
        auto it = ints.find(key);
        return it == ints.end() ? d : it->second;
    }
    float GetFloat(const std::string&, float d) const override { return d; }
    std::string GetString(const std::string&, const std::string& d) const override { return d; }
    void SetInt(const std::string& key, int v) override { ints[key] = v; }
    void SetFloat(const std::string&, float) override {}
    void SetString(const std::string&, const std::string&) override {}
    std::map<std::string, int> ints;
};

// One frame of the mission level while mission 60's 13 soldiers patrol, with the full HUD
// (auto-fire ray included) and the touch controls read by the kit, a finger on the look stick.
void BM_MissionLevelFrame(benchmark::State& state)
{
    BenchPreferences prefs;
    prefs.SetInt("MissionId", 60);
    TouchControls touch;
    touch.SetAxis("Joystick Look X", 0.3f);
    World world;
    world.GetServices().prefs = &prefs;
    world.GetServices().touchInput = &touch;
    world.AddFramePoller([&touch] { touch.BeginFrame(); });
    RegisterScenes(world);
    world.LoadSceneNow(kMissionLevel);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_MissionLevelFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
