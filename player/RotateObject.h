#pragma once

#include "platform/Component.h"

namespace sl {

// Of a fixed width, so a scene may hold any other value (which turns nothing).
enum DirectionToRotate : int { CLOCKWISE = 0, ANTICLOCKWISE = 1 };

// Turns its object about its own forward axis, `degreesToRotate` degrees a second.
class RotateObject : public Component {
public:
    float degreesToRotate = 90.0f;
    DirectionToRotate directionToRotate = CLOCKWISE;

    void RotateClockWise();
    void RotateAntiClockWise();

protected:
    void Update() override;

private:
    void Turn(float degrees);
};

}  // namespace sl
