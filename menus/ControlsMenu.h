#pragma once

#include <string>
#include <vector>

#include "menus/MenuScreen.h"

namespace sl {

class Button;
class ControlBindings;
class GameObject;
class Image;
class Label;
class Slider;

// The controls page, reached from the settings: every action with its keys and pad inputs
// ("Bind<Action>" waits for the next key or button), the aim and view settings, and the
// defaults. Each change counts and is kept the moment it is made.
class ControlsMenu : public MenuScreen {
public:
    // One action's row: its button shows the keyboard's and mouse's inputs, `pad` the pad's.
    struct Row {
        std::string action;
        Button* button = nullptr;
        Label* keys = nullptr;
        Label* pad = nullptr;
        Image* glyph = nullptr;  // the pad's first input, drawn; hidden when there is no picture of it
    };
    std::vector<Row> rows;

    Slider* sensitivity = nullptr;
    Slider* adsSensitivity = nullptr;
    Slider* fieldOfView = nullptr;
    Slider* deadZone = nullptr;
    Slider* lookSpeed = nullptr;
    Label* invertMouseY = nullptr;  // the toggles' captions: "ON"/"OFF", "HOLD"/"TOGGLE"
    Label* invertStickY = nullptr;
    Label* aimMode = nullptr;
    Label* note = nullptr;  // what the last change did, or what the page waits for
    GameObject* settingsMenu = nullptr;

    // The button name of an action's row: "Bind" and the action without its blanks.
    static std::string ButtonName(const std::string& action);
    // How an input reads on the page: "W", "LEFT SHIFT", "MOUSE LEFT", "PAD A".
    static std::string Shown(const std::string& input);
    // The picture of a pad input ("UI/Pad/A" for "Pad A"); empty for other inputs.
    static std::string GlyphPath(const std::string& input);

protected:
    void Awake() override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;
    std::optional<Route> RouteFor(std::string_view buttonName) override;

private:
    ControlBindings* Bindings() const;
    void ShowSettings();
    void ShowBindings();
    void Toggle(const char* key, const char* on, const char* off);
};

}  // namespace sl
