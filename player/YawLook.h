#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

// Turns the body with the view's sideways look; on a ladder it faces the ladder instead.
class YawLook : public Component {
public:
    float sensitivity = 2.0f;  // degrees per unit of look input
    // Written by the body's controller.
    bool climbing = false;
    Vec3 ladderFacing{0.0f, 0.0f, 1.0f};

    void SetYaw(float degrees);

protected:
    void Update() override;
};

}  // namespace sl
