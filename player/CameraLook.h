#pragma once

#include "platform/Component.h"

namespace sl {

// Tilts the camera with the view's up-down look; a hit kicks it up ("dorecoil").
class CameraLook : public Component {
public:
    float sensitivity = 2.0f;  // degrees per unit of look input
    float pitchLimit = 80.0f;
    float recoilPerPoint = 0.1f;  // degrees of kick per unit of the message's value
    float maxRecoil = 10.0f;

    void SetPitch(float degrees);
    float Pitch() const;

protected:
    void Update() override;
    bool OnMessage(std::string_view message, float value) override;
};

}  // namespace sl
