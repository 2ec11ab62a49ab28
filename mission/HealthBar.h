#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace sl {

class EnemySoldier;

// An enemy's health bar: its parent carries the soldier, its first child is the bar that
// shrinks sideways with the hit points.
class HealthBar : public Component {
public:
    void UpdateHealthBar(float health);

protected:
    void Start() override;
    void Update() override;

private:
    Ref<EnemySoldier> soldier_;
};

}  // namespace sl
