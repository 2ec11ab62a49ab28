#pragma once

#include "platform/Component.h"

namespace sl {

class GameObject;
class playercontroller;

// Holds one of the weapons under `weapons` (its children) at a time. Switching
// takes `switchTime`, during which the body stands still; on a ladder the
// weapons are hidden and no switch starts.
class WeaponSelector : public Component {
public:
    GameObject* weapons = nullptr;
    playercontroller* body = nullptr;
    float switchTime = 0.3f;
    int current = 0;
    bool hideweapons = false;  // written by the body's controller

    bool Switching() const { return switchLeft_ > 0.0f; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show();
    float switchLeft_ = 0.0f;
};

}  // namespace sl
