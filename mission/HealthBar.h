#pragma once

#include "platform/Component.h"

namespace sl {

// An enemy's health bar: its parent carries the soldier, its first child is the bar that
// shrinks sideways with the hit points.
class HealthBar : public Component {
public:
    void UpdateHealthBar(float health);

protected:
    void Update() override;
};

}  // namespace sl
