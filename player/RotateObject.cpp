#include "player/RotateObject.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

void RotateObject::Update()
{
    switch (directionToRotate) {
    case CLOCKWISE: RotateClockWise(); break;
    case ANTICLOCKWISE: RotateAntiClockWise(); break;
    }
}

void RotateObject::RotateClockWise() { Turn(degreesToRotate); }
void RotateObject::RotateAntiClockWise() { Turn(-degreesToRotate); }

void RotateObject::Turn(float degrees)
{
    // The angle is scaled by the frame time, so the rate is per second at any frame rate.
    Transform& t = Object().transform;
    const float dt = GetWorld().DeltaTime();
    t.SetRotation((t.Rotation() * Quat::AngleAxis(degrees * dt, t.Forward())).Normalized());
}

}  // namespace sl
