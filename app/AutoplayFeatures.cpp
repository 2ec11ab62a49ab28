#include <algorithm>
#include <memory>

#include "app/Features.h"
#include "app/Game.h"
#include "kit/Bot.h"
#include "content/Scenes.h"
#include "kit/TouchControls.h"
#include "mission/MissionCatalogue.h"
#include "mission/MissionManager.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"
#include "profile/ProfileKeys.h"
#include "platform/FrameRate.h"

namespace sl {

namespace {

using Result = std::optional<std::string>;

// The bot and whether it plays; it feeds the same touch controls as every device.
// Started from the command line it plays the campaign on: each result screen is followed,
// a few seconds on, by the next mission (or the same one again when it was lost).
struct Autoplay {
    static constexpr int kResultFrames = 300;

    explicit Autoplay(TouchControls& touch) : bot(touch) {}
    Bot bot;
    bool on = false;
    bool campaign = false;
    int resultFrames = 0;
    Ref<MissionManager> manager;

    void Set(bool playing)
    {
        if (on && !playing) bot.Release();
        on = playing;
    }
};

bool ResultShown(World& world, Ref<MissionManager>& manager)
{
    if (!manager) manager = world.FindComponent<MissionManager>("MissionManager");
    return manager && manager->ResultShown();
}

// As the missions menu does when a mission is chosen: the number, then its weapon rule.
void ChooseMission(PreferencesStore& prefs, int mission)
{
    const OwnsWeapon owns = [&prefs](int weapon) { return ProfileString(prefs, WeaponKey(weapon)) == "Unlocked"; };
    prefs.SetInt(std::string(keys::MissionId), mission);
    prefs.SetInt(std::string(keys::WeaponId), MissionWeaponId(mission, ProfileInt(prefs, keys::WeaponId), owns));
}

void PlayOn(Game& game, Autoplay& autoplay)
{
    World& world = game.GetWorld();
    if (!ResultShown(world, autoplay.manager)) {
        autoplay.resultFrames = 0;
        return;
    }
    if (++autoplay.resultFrames < Autoplay::kResultFrames) return;
    autoplay.resultFrames = 0;
    PreferencesStore& prefs = game.Prefs();
    const int mission = ProfileInt(prefs, keys::MissionId);
    const MissionManager& manager = *autoplay.manager.Get();
    const ShooterPlayer* player = manager.Player();
    const bool won = player && IsMissionWon(mission, player->hitPoints, manager.time ? manager.time->text : "");
    ChooseMission(prefs, won ? mission % kMissionCount + 1 : mission);
    world.SetTimeScale(1.0f);
    world.LoadScene(kMissionLevel);
}

void AddCommands(Game& game, Autoplay& autoplay)
{
    game.Runner().AddCommand("autoplay", [&autoplay](std::string_view args) -> Result {
        const std::string_view word = script::Trim(args);
        if (word != "on" && word != "off") return "autoplay: expected on or off";
        autoplay.Set(word == "on");
        return std::nullopt;
    });
    // As the missions menu does when a mission is chosen: the number, then its weapon rule.
    game.Runner().AddCommand("mission", [&game](std::string_view args) -> Result {
        auto number = script::ParseInteger(args);
        if (!number || *number < 1 || *number > kMissionCount) return "mission: expected a mission number 1 to 60";
        ChooseMission(game.Prefs(), static_cast<int>(*number));
        return std::nullopt;
    });
    game.Runner().AddCommand("await", [&game](std::string_view args) -> Result {
        auto [what, rest] = script::SplitWord(args);
        auto seconds = script::ParseNumber(rest);
        if (what != "result" || !seconds || *seconds < 0) return "await: expected result SECONDS";
        World& world = game.GetWorld();
        const double until = world.Time() + *seconds;
        // Game time: a pause stops the clock, so a frame cap keeps a frozen game from hanging the run.
        const long long frameCap = static_cast<long long>(*seconds / kFrameTime) * 20 + 600;
        Ref<MissionManager> manager;
        for (long long frame = 0; !ResultShown(world, manager); ++frame) {
            if (world.Time() >= until || frame >= frameCap)
                return "await: no result screen after " + std::string(script::Trim(rest)) + " s";
            game.Frame();
        }
        return std::nullopt;
    });
}

}  // namespace

void AddAutoplayFeatures(Game& game)
{
    TouchControls* touch = game.Touch();
    if (!touch) return;
    Autoplay& autoplay = game.Keep(std::make_unique<Autoplay>(*touch));
    World& world = game.GetWorld();
    world.AddFramePoller([&autoplay, &world, &game] {
        if (!autoplay.on) return;
        autoplay.bot.Think(world);
        if (autoplay.campaign) PlayOn(game, autoplay);
    });
    AddCommands(game, autoplay);
    // From the command line the bot plays from the start; without a script it goes
    // straight into the stored mission and on through the campaign.
    const Options& options = game.GetOptions();
    autoplay.on = options.autoplay;
    if (!options.autoplay || !options.script.empty()) return;
    autoplay.campaign = true;
    ChooseMission(game.Prefs(), std::clamp(ProfileInt(game.Prefs(), keys::MissionId), 1, kMissionCount));
    world.LoadScene(kMissionLevel);
}

}  // namespace sl
