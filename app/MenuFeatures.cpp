#include <optional>
#include <string>

#include "app/Features.h"
#include "app/Game.h"
#include "content/Scenes.h"
#include "menus/MenuScreen.h"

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
    game.Dump().AddSection("screen", [&world] {
        const std::optional<std::string> shown = ActiveScreen(world);
        return shown ? nlohmann::json(*shown) : nlohmann::json(nullptr);
    });
}

}  // namespace sl
