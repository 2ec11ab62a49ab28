/*
 * Loads the input bindings from controls.cfg, hands them to the game and to the world's services,
 * and reports them in the dump. That section joins two sources, read when it is produced: the
 * bindings object gives the inputs, capture state, note and last device, and the preferences give
 * the look and aim settings.
 */
#include <iostream>

#include "app/Features.h"
#include "app/Game.h"
#include "services/InputBindings.h"
#include "platform/ControlSettings.h"

namespace sl {

using nlohmann::json;

namespace {

// The device the prompts name inputs for.
const char* DeviceName(PromptDevice device)
{
    // A device other than gamepad or touch is reported as keyboard and mouse.
    switch (device) {
    case PromptDevice::Gamepad: return "gamepad";
    case PromptDevice::Touch: return "touch";
    default: return "keyboardMouse";
    }
}

}  // namespace

void AddControlFeatures(Game& game)
{
    auto& bindings = game.Keep(std::make_unique<InputBindings>(DefaultConfigDir() + "/controls.cfg", std::cerr));
    // Done before the game and the services receive the object, so neither gets it with the file
    // still unread.
    bindings.Load();
    game.SetBindings(bindings);
    World& world = game.GetWorld();
    world.GetServices().controls = &bindings;
    const PreferencesStore* prefs = &game.Prefs();
    game.Dump().AddSection("controls", [&bindings, prefs] {
        json actions = json::object();
        for (const std::string& action : bindings.Actions()) actions[action] = bindings.Inputs(action);
        // "waiting" is null unless a capture is in progress.
        return json{
            {"bindings", actions},
            {"invertY",
             {{"mouse", controls::IsOn(prefs, controls::InvertMouseY)},
              {"stick", controls::IsOn(prefs, controls::InvertStickY)}}},
            {"fov", controls::Read(prefs, controls::FieldOfView)},
            {"sensitivity", controls::Read(prefs, controls::Sensitivity)},
            {"adsSensitivity", controls::Read(prefs, controls::AdsSensitivity)},
            {"adsToggle", controls::AimToggles(prefs)},
            {"deadZone", controls::Read(prefs, controls::StickDeadZone)},
            {"lookSpeed", controls::Read(prefs, controls::LookSpeed)},
            {"waiting", bindings.Capturing() ? json(*bindings.Capturing()) : json(nullptr)},
            {"note", bindings.Note()},
            {"device", DeviceName(bindings.LastDevice())},
        };
    });
}

}  // namespace sl
