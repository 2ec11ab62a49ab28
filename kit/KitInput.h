#pragma once

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ShooterKit.h"
#include "platform/FrameRate.h"

namespace sl {

class InputActions;

// The kit's per-frame input reading: every control by its virtual name through the
// touch input, the look scaled by "Sensitivity", and the HUD's auto-fire pulling the
// trigger too while its ray is on an enemy.
class KitInput : public ShooterInput {
public:
    static constexpr float kDeadZone = 0.1f;          // joystick look below this reads 0
    static constexpr float kTriggerThreshold = 0.1f;  // a pad trigger above this counts as held
    static constexpr float kPitchLimit = 80.0f;

    // This frame's reading, besides the movement.
    Vec2 look;
    bool fireHold = false;
    bool zoomHold = false;
    bool zoomPressed = false;  // the zoom input went down this frame
    bool aimToggles = false;   // "AimDownSights" reads "Toggle"
    bool reloadPressed = false;
    bool throwGrenade = false;
    bool autoFired = false;  // the HUD's auto-fire ray is on an enemy and pulls the trigger
    int selectStep = 0;      // 1 next weapon, -1 previous, 0 neither
    int selectWeapon = 0;    // weapon asked for by number, 0 none

    // The HUD as found by name; null while there is none.
    ShooterHud* Hud() const { return hud_.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    void Clear();
    void ReadMove(const InputActions& touch);
    void ReadLook(const InputActions& touch);
    void ReadFire(const InputActions& touch);
    void ReadWeaponChoice(const InputActions& touch);
    void Aim();
    float JoystickLook(float axis) const;

    ShooterPlayer* player_ = nullptr;
    WeaponRoster* weapons_ = nullptr;
    Ref<ShooterHud> hud_;
    float smoothedDelta_ = kFrameTime;
    bool zoomWasHeld_ = false;
};

}  // namespace sl
