/*
 * Creates the TouchControls, installs it as the world's input service and adds the script commands
 * hold, release and axis that feed it. A command returns an error text for bad arguments and
 * nothing on success.
 */
#include "app/Features.h"
#include "app/Game.h"
#include "kit/TouchControls.h"

namespace sl {

namespace {

using Result = std::optional<std::string>;

void AddTouchCommands(Game& game, TouchControls& touch)
{
    // Virtual names hold blanks ("Throw Grenade"): the name is the rest of the line.
    game.Runner().AddCommand("hold", [&touch](std::string_view args) -> Result {
        const std::string_view name = script::Trim(args);
        if (name.empty()) return "hold: expected a button name";
        touch.Hold(name);
        return std::nullopt;
    });
    game.Runner().AddCommand("release", [&touch](std::string_view args) -> Result {
        const std::string_view name = script::Trim(args);
        if (name.empty()) return "release: expected a button name";
        touch.Release(name);
        return std::nullopt;
    });
    game.Runner().AddCommand("axis", [&touch](std::string_view args) -> Result {
        const std::string_view line = script::Trim(args);
        // The value is the last word, so the axis name may itself hold blanks: "Mouse X 0.5" gives
        // "Mouse X" and 0.5. A single word has no blank and is refused.
        const auto blank = line.find_last_of(" \t");
        if (blank == std::string_view::npos) return "axis: expected an axis name and a value";
        const std::string_view name = script::Trim(line.substr(0, blank));
        auto value = script::ParseNumber(line.substr(blank + 1));
        if (name.empty() || !value) return "axis: expected an axis name and a value";
        touch.SetAxis(name, static_cast<float>(*value));
        return std::nullopt;
    });
}

}  // namespace

void AddInputFeatures(Game& game)
{
    World& world = game.GetWorld();
    // Keep holds the controls longer than the world, so the references captured below stay valid.
    auto& touch = game.Keep(std::make_unique<TouchControls>());
    world.AddFramePoller([&touch] { touch.BeginFrame(); });
    world.GetServices().input = &touch;
    game.SetTouch(touch);
    AddTouchCommands(game, touch);
}

}  // namespace sl
