#pragma once

#include "platform/Component.h"

namespace sl {

class GameObject;

// Animation-event hooks that take the crosshair away while an animation covers it.
class HideCrosshair : public Component {
public:
    GameObject* crosshair = nullptr;

    void DisableCrosshair();
    void EnableCrosshair();

    void OnAnimationEvent(std::string_view hook) override;
};

}  // namespace sl
