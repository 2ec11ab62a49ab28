#pragma once

#include <string>
#include <string_view>

#include "menus/MenuScreen.h"

namespace sl {

class GameObject;
struct AccessibilitySettings;

// The text size and sound captions, opened from the settings screen and back to it. Each
// choice is a button with a "Tick" child; a change is kept and shown at once.
class AccessibilityMenu : public MenuScreen {
public:
    GameObject* textSize = nullptr;  // "Text100", "Text125", "Text150"
    GameObject* captions = nullptr;  // "CaptionsOn", "CaptionsOff"
    GameObject* settingsMenu = nullptr;

    // The button of a text size: "Text125".
    static std::string TextSizeButton(int percent) { return "Text" + std::to_string(percent); }

    void OnTextSize(int percent);
    void OnCaptions(bool on);
    void OnBack();

protected:
    void OnEnter() override;
    std::optional<Route> RouteFor(std::string_view buttonName) override;

private:
    AccessibilitySettings Current() const;
    void Change(const AccessibilitySettings& settings);
    void ShowTicks();
};

}  // namespace sl
