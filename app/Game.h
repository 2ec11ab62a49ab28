#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "platform/DisplayState.h"
#include "platform/GameSettings.h"
#include "engine/Engine.h"
#include "profile/Session.h"
#include "services/DeviceClock.h"
#include "services/InstanceLock.h"
#include "services/SqlitePreferences.h"
#include "platform/FrameRate.h"

namespace sl {

class InputBindings;
class TouchControls;

// The program's wiring: the world with its scenes and the real services
// behind the platform interfaces, the scenario commands and the state dump.
class Game {
public:
    // Takes the data folder and opens the profile first; when either cannot be had, it says
    // why on stderr and the game is not started (nothing else is set up or written).
    Game(const Options& options, GameSettings settings);
    ~Game();

    bool Started() const { return prefs_ != nullptr; }

    Engine& GetWorld() { return world_; }
    SqlitePreferences& Prefs() { return *prefs_; }
    DeviceClock& Clock() { return clock_; }
    ScriptRunner& Runner() { return runner_; }
    StateDump& Dump() { return dump_; }

    // The input actions the devices, scripts and the bot feed; set by the input features.
    TouchControls* Touch() const { return touch_; }
    void SetTouch(TouchControls& touch) { touch_ = &touch; }
    // The player's keys and buttons for the actions; set by the control features.
    InputBindings* Bindings() const { return bindings_; }
    void SetBindings(InputBindings& bindings) { bindings_ = &bindings; }

    const Options& GetOptions() const { return options_; }
    const GameSettings& Settings() const { return settings_; }

    // Keeps a service alive as long as the game; it outlives the world.
    template <class T>
    T& Keep(std::unique_ptr<T> service)
    {
        T& kept = *service;
        kept_.push_back(std::shared_ptr<T>(std::move(service)));
        return kept;
    }

    // One simulation step of exactly 1/60 s, then the front end's turn (a
    // windowed run draws and presents it; headless there is none).
    void Frame()
    {
        if (realTimeStep) return realTimeStep();
        world_.Step(kFrameTime);
        if (afterFrame) afterFrame();
    }
    std::function<void()> afterFrame;
    // A window played in real time (the console's) takes each step itself when real time asks for it.
    std::function<void()> realTimeStep;
    void RunFrames(long long count);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds);

private:
    bool StartProfile();

    Options options_;
    GameSettings settings_;
    std::unique_ptr<InstanceLock> lock_;
    std::unique_ptr<SqlitePreferences> prefs_;
    DeviceClock clock_;
    TouchControls* touch_ = nullptr;
    InputBindings* bindings_ = nullptr;
    std::vector<std::shared_ptr<void>> kept_;
    Session session_;  // outlives the world: its scenes leave their last word in it
    DisplayState display_;
    Engine world_;
    ScriptRunner runner_;
    StateDump dump_;
};

}  // namespace sl
