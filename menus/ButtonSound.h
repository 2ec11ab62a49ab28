#pragma once

#include "platform/Component.h"

namespace sl {

class GameObject;
class SoundSource;

// Makes every press of the buttons it is bound to heard: its source plays its
// clip once per click (a one-shot, so quick presses overlap instead of cutting).
class ButtonSound : public Component {
public:
    SoundSource* source = nullptr;

    // Binds the click of every button under `root`, inactive ones included.
    void BindAll(GameObject& root);
    void OnClick(GameObject& button);
};

}  // namespace sl
