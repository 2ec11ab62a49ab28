#pragma once

#include "content/Scenes.h"
#include "engine/Engine.h"
#include "kit/TouchControls.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "profile/Session.h"
#include "tests/support/MemoryPreferences.h"

namespace sl::bench {

// The mission level as the benchmarks run it: an in-memory profile naming the mission
// (defaults for the rest) and the touch controls the kit reads, before the level is built.
struct MissionBenchLevel {
    test::MemoryPreferences prefs;
    TouchControls touch;
    Session session;
    Engine world;

    explicit MissionBenchLevel(int mission)
    {
        prefs.SetInt(keys::MissionId, mission);
        world.GetServices().session = &session;
        world.GetServices().prefs = &prefs;
        world.GetServices().input = &touch;
        world.AddFramePoller([this] { touch.BeginFrame(); });
        RegisterScenes(world);
    }

    // Builds the level and lets it settle for a few frames.
    void Load(int settleFrames)
    {
        world.LoadSceneNow(kMissionLevel);
        for (int i = 0; i < settleFrames; ++i) world.Step(1.0f / 60.0f);
    }
};

}  // namespace sl::bench
