#pragma once

#include "platform/Component.h"

namespace sl {

// Animation-event hooks of the screens' animations.
class AnimationEvents : public Component {
public:
    // The score text has played its part: it goes.
    void DisableScoreText();
    // The button is the last child of this object's grandparent; it waits for the animation.
    void EnableInteractable();

    void OnAnimationEvent(std::string_view hook) override;
};

}  // namespace sl
