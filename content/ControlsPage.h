#pragma once

namespace sl {

class GameObject;

// Builds the controls page on its panel; its back button returns to `settingsPanel`.
void BuildControls(GameObject& panel, GameObject& settingsPanel);

}  // namespace sl
