#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class ShooterInput;
class WeaponRoster;

// Walks the player's rig by the kit's movement input: along the body's facing, at the
// held weapon's share of the running speed, stopped by solid boxes and sliding along
// them. A stand-in for the character controller: it sits on the player's body after the
// input reader and moves the body's parent, the rig.
class PlayerMotor : public Component {
public:
    static constexpr float kSpeed = 5.0f;   // units a second with the handiest weapon
    static constexpr float kRadius = 0.45f;

protected:
    void Start() override;
    void Update() override;

private:
    bool Blocked(Vec3 from, Vec3 step) const;

    ShooterInput* input_ = nullptr;
    WeaponRoster* weapons_ = nullptr;
};

}  // namespace sl
