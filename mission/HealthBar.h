#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace sl {

class EnemySoldier;
class GameObject;

// An enemy's health bar: its parent carries the soldier; `bar` shrinks sideways with the
// hit points.
class HealthBar : public Component {
public:
    GameObject* bar = nullptr;  // set by the soldier's builder

    void UpdateHealthBar(float health);

protected:
    void Start() override;
    void Update() override;

private:
    Ref<EnemySoldier> soldier_;
};

}  // namespace sl
