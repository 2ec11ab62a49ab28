#include <iostream>
#include <optional>
#include <string>

#include "app/Features.h"
#include "app/Game.h"
#include "platform/Utf8.h"
#include "content/Scenes.h"
#include "menus/MenuScreen.h"
#include "mission/RankLadder.h"
#include "profile/ProfileKeys.h"

namespace sl {
namespace {

// The menu scene's enabled screen; nothing outside the menu scene or between screens.
std::optional<std::string> ActiveScreen(World& world)
{
    if (world.SceneIndex() != kMenuScene) return std::nullopt;
    std::optional<std::string> found;
    world.ForEachActive([&](GameObject& object) {
        if (!found && object.GetComponent<MenuScreen>()) found = object.Name();
    });
    return found;
}

}  // namespace

void AddMenuFeatures(Game& game)
{
    World& world = game.GetWorld();
    // screen NAME: the script stops unless NAME is the screen now shown.
    game.Runner().AddCommand("screen", [&world](std::string_view args) -> std::optional<std::string> {
        const std::string_view name = script::Trim(args);
        if (name.empty()) return "screen: expected a screen name";
        const std::optional<std::string> shown = ActiveScreen(world);
        if (shown == name) return std::nullopt;
        return "screen: expected " + std::string(name) + ", shown is " + shown.value_or("no screen");
    });
    // summary: one line for a person reading along: where the player is and what they have.
    game.Runner().AddCommand("summary", [&game, &world](std::string_view args) -> std::optional<std::string> {
        if (!script::Trim(args).empty()) return "summary: takes no arguments";
        const PreferencesStore& prefs = game.Prefs();
        const int unlocked = ProfileInt(prefs, keys::UnlockedMissions);
        std::cout << "summary: scene " << world.SceneIndex() << ", screen " << ActiveScreen(world).value_or("none")
                  << ": " << ReplaceInvalidUtf8(ProfileString(prefs, keys::UserName)) << ", gold "
                  << ProfileInt(prefs, keys::Gold) << ", grenades " << ProfileInt(prefs, keys::Grenade) << ", rank "
                  << ProfileInt(prefs, keys::UserRank) << "/" << kTopRank << ", missions won " << unlocked - 1
                  << ", mission " << unlocked << " open" << std::endl;
        return std::nullopt;
    });
    game.Dump().AddSection("screen", [&world] {
        const std::optional<std::string> shown = ActiveScreen(world);
        return shown ? nlohmann::json(*shown) : nlohmann::json(nullptr);
    });
}

}  // namespace sl
