#pragma once

#include "platform/Component.h"

namespace sl {

// Flickers the light on its object with noise; each light reads its own noise row.
class Lightflicker : public Component {
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    float randomintensity = 0.0f;  // picked from 0 to 6 before the first frame

protected:
    void Start() override;
    void Update() override;
};

}  // namespace sl
