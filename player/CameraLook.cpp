/*
 * Turns look input and recoil messages into the camera's local pitch, both by way of SetPitch,
 * which holds the limit.
 */
#include "player/CameraLook.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/InputActions.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace sl {

float CameraLook::Pitch() const
{
    // Kept in -180..180 so the limit reads naturally.
    const float x = Object().transform.LocalEulerAngles().x;
    // 350 becomes -10, while 80 stays 80.
    return x > 180.0f ? x - 360.0f : x;
}

void CameraLook::SetPitch(float degrees)
{
    // Yaw and roll are zeroed on every write.
    Object().transform.SetLocalEulerAngles({std::clamp(degrees, -pitchLimit, pitchLimit), 0.0f, 0.0f});
}

void CameraLook::Update()
{
    const InputActions* input = GetServices().input;
    if (!input) return;
    const float tilt = input->GetAxis(action::MouseY) + input->GetAxis(action::LookY);
    if (tilt != 0.0f) SetPitch(Pitch() - tilt * sensitivity);
}

bool CameraLook::OnMessage(std::string_view message, float value)
{
    if (message != "dorecoil") return false;
    // With the defaults a value of 50 kicks 5 degrees; from 100 up it stays at 10.
    SetPitch(Pitch() - std::min(value * recoilPerPoint, maxRecoil));
    return true;
}

}  // namespace sl
