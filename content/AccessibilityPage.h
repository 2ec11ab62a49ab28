#pragma once

namespace sl {

class GameObject;
class SettingsMenu;

// The accessibility page of the menu scene: a panel of its own on `canvas`, reached by an
// "Accessibility" button added last to the settings window, so the window's own elements keep
// their places.
GameObject& BuildAccessibilityPage(GameObject& canvas, GameObject& settingsPanel, SettingsMenu& settings);

}  // namespace sl
