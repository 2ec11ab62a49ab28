/*
 * Builds a playable game from the parsed options. The constructor claims the data folder and opens
 * the profile, then hands the services to the world, registers the scenes and lets the feature
 * functions hook themselves in. If the profile cannot be had it stops there, so prefs_ stays null
 * and Started() reports false. RunFrames and RunFor then drive the simulation through Frame().
 */
#include "app/Game.h"

#include <cmath>
#include <iostream>

#include "app/Features.h"
#include "content/Scenes.h"
#include "platform/TraceLog.h"

namespace sl {

using nlohmann::json;

Game::Game(const Options& options, GameSettings settings) : options_(options), settings_(std::move(settings))
{
    if (!StartProfile()) return;
    clock_.SetDate(options.date);
    world_.GetRandom().Seed(options.seed);
    // The world gets plain pointers. The members behind them are declared before world_, so they
    // are destroyed after it.
    world_.GetServices().prefs = prefs_.get();
    world_.GetServices().clock = &clock_;
    world_.GetServices().settings = &settings_;
    world_.GetServices().session = &session_;
    world_.GetServices().display = &display_;
    // The moments a phone may end the process without a word: what is committed must reach the disk.
    world_.AddSaveHook([this] { prefs_->Sync(); });
    if (options.trace)
        world_.GetServices().trace =
            &Keep(std::make_unique<TraceLog>([](const std::string& line) { std::cout << "trace: " << line << "\n"; }));
    RegisterScenes(world_);

    AddWorldSections(dump_, world_);
    dump_.AddSection("profile", [this] {
        json profile = json::object();
        // Each entry holds a variant; visiting it keeps the value's own type in the JSON.
        for (auto& entry : prefs_->Entries()) std::visit([&](auto& value) { profile[entry.key] = value; }, entry.value);
        return profile;
    });
    AddAccessibilityFeatures(*this);
    AddScriptCommands(*this);
    AddMissionFeatures(*this);
    AddAdFeatures(*this);
    AddAnalyticsFeatures(*this);
    AddOpenerFeatures(*this);
    AddInputFeatures(*this);
    AddControlFeatures(*this);
    AddPromotionFeatures(*this);
    AddMenuFeatures(*this);
    AddPlayerFeatures(*this);
    AddAutoplayFeatures(*this);
    AddSoundFeatures(*this);
}

Game::~Game() = default;

bool Game::StartProfile()
{
    // The lock comes before the profile, because its outcome decides whether the database may be
    // written.
    lock_ = std::make_unique<InstanceLock>(options_.dataDir);
    if (lock_->InUse()) {
        std::cerr << "strikeline: the data folder " << options_.dataDir
                  << " is in use by another running game; close it or pass another --data-dir\n";
        return false;
    }
    // Without the lock another game may be writing the profile: this one reads it and keeps its changes in memory.
    auto access = SqlitePreferences::Access::ReadWrite;
    if (!lock_->Held()) {
        access = SqlitePreferences::Access::ReadOnly;
        std::cerr << "strikeline: cannot lock the data folder (" << lock_->Problem()
                  << "); playing on the profile's values without saving any change\n";
    }
    auto prefs = std::make_unique<SqlitePreferences>(options_.dataDir + "/profile.db", access);
    if (!prefs->Problem().empty()) {
        std::cerr << "strikeline: cannot read the profile " << prefs->Problem() << "; it was left as it is\n";
        return false;
    }
    // Set only after a clean open, since Started() tests nothing but this pointer.
    prefs_ = std::move(prefs);
    return true;
}

void Game::RunFrames(long long count)
{
    for (long long i = 0; i < count; ++i) Frame();
}

// A part of a frame counts as a whole one: 0.02 s is 1.2 frames, so two are run.
void Game::RunFor(double seconds)
{
    // Whole frames; a hair of slack so that 1.0 s is exactly 60 frames.
    RunFrames(static_cast<long long>(std::ceil(seconds / kFrameTime - 1e-6)));
}

}  // namespace sl
