#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace sl {

// Keeps the native-ad canvas on while one of the level's overlay panels is up.
class NativeAdEnabler : public Component {
public:
    GameObject* nativeAdCanvas = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* completePanel = nullptr;
    GameObject* rateUsPanel = nullptr;
    GameObject* levelUpPanel = nullptr;

protected:
    void Update() override;
};

}  // namespace sl
