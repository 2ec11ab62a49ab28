/*
 * Sets the body's yaw from look input, or from the ladder while climbing, when look input is
 * ignored.
 */
#include "player/YawLook.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/InputActions.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace sl {

void YawLook::SetYaw(float degrees) { Object().transform.SetLocalEulerAngles({0.0f, degrees, 0.0f}); }

void YawLook::Update()
{
    if (climbing) {
        const Vec3 flat{ladderFacing.x, 0.0f, ladderFacing.z};
        // Measured from z towards x: (1, 0, 0) gives 90 degrees. A vertical facing has no yaw, so
        // the old one stays.
        if (flat.Length() > 1e-4f) SetYaw(std::atan2(flat.x, flat.z) * kRadToDeg);
        return;
    }
    const InputActions* input = GetServices().input;
    if (!input) return;
    const float turn = input->GetAxis(action::MouseX) + input->GetAxis(action::LookX);
    if (turn == 0.0f) return;
    SetYaw(Object().transform.LocalEulerAngles().y + turn * sensitivity);
}

}  // namespace sl
