#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/PreferencesStore.h"
#include "platform/ShooterKit.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace sl {

namespace {

// The kit sits below the game's profile table, so it names the two keys it reads itself;
// the defaults are the profile's.
constexpr char kSensitivityKey[] = "Sensitivity";
constexpr float kSensitivityDefault = 1.0f;
constexpr char kAutoFireKey[] = "AutoFire";
constexpr char kAutoFireDefault[] = "On";

constexpr float kSmoothing = 0.1f;  // share of the new frame time in the smoothed one

constexpr const char* kSelectWeapon[] = {"Select Weapon 0", "Select Weapon 1", "Select Weapon 2", "Select Weapon 3",
                                         "Select Weapon 4", "Select Weapon 5", "Select Weapon 6", "Select Weapon 7",
                                         "Select Weapon 8", "Select Weapon 9"};

float Held(const TouchInput& touch, const char* name) { return touch.GetButton(name) ? 1.0f : 0.0f; }

}  // namespace

void ShooterInput::Start()
{
    player_ = Object().GetComponent<ShooterPlayer>();
    weapons_ = Object().GetComponentInChildren<WeaponRoster>();
    hud_ = GetWorld().FindComponent<ShooterHud>(ShooterHud::kObjectName);
}

void ShooterInput::Clear()
{
    move = {};
    look = {};
    fireHold = false;
    zoomHold = false;
    throwGrenade = false;
    selectStep = 0;
    selectWeapon = 0;
}

void ShooterInput::Update()
{
    Clear();
    if (player_ && player_->restarting) return;
    const TouchInput* touch = GetServices().touchInput;
    if (!touch) return;
    smoothedDelta_ += (GetWorld().DeltaTime() - smoothedDelta_) * kSmoothing;
    ReadMove(*touch);
    ReadLook(*touch);
    ReadFire(*touch);
    ReadWeaponChoice(*touch);
    Aim();
}

void ShooterInput::ReadMove(const TouchInput& touch)
{
    move.x = touch.GetAxis("Joystick Move X") + Held(touch, "Right") - Held(touch, "Left");
    move.y = touch.GetAxis("Joystick Move Y") + Held(touch, "Forward") - Held(touch, "Back");
}

float ShooterInput::JoystickLook(float axis) const
{
    if (std::fabs(axis) < kDeadZone) return 0.0f;
    // Squared with its sign: fine aim near the middle, fast turns at the rim.
    return std::copysign(axis * axis, axis) * smoothedDelta_ * 60.0f;
}

void ShooterInput::ReadLook(const TouchInput& touch)
{
    // Read every frame: the settings screen may change it between missions.
    const float sensitivity = Prefs().GetFloat(kSensitivityKey, kSensitivityDefault);
    look.x = (touch.GetAxis("Mouse X") + JoystickLook(touch.GetAxis("Joystick Look X"))) * sensitivity;
    look.y = (touch.GetAxis("Mouse Y") + JoystickLook(touch.GetAxis("Joystick Look Y"))) * sensitivity;
}

void ShooterInput::ReadFire(const TouchInput& touch)
{
    fireHold = touch.GetAxis("Xbox R Trigger") > kTriggerThreshold || touch.GetButton("Fire");
    zoomHold = touch.GetAxis("Xbox L Trigger") > kTriggerThreshold || touch.GetButton("Zoom");
    throwGrenade = touch.GetButtonDown("Throw Grenade");

    const int weapon = weapons_ ? weapons_->currentWeapon : 0;
    if (IsSniperRifle(weapon)) return;
    if (Prefs().GetString(kAutoFireKey, kAutoFireDefault) != "On") return;
    // With auto-fire on, the gun fires exactly while the HUD's aim ray is on an enemy.
    if (const ShooterHud* hud = hud_.Get()) fireHold = hud->AutoFireOnTarget();
}

void ShooterInput::ReadWeaponChoice(const TouchInput& touch)
{
    if (touch.GetButtonDown("Select Next Weapon")) selectStep = 1;
    if (touch.GetButtonDown("Select Previous Weapon")) selectStep = -1;
    for (int n = 0; n <= 9; ++n)
        if (touch.GetButtonDown(kSelectWeapon[n])) selectWeapon = n == 0 ? 10 : n;
}

void ShooterInput::Aim()
{
    // Yaw turns the body; pitch tilts the weapons, so the weapons point where the player looks.
    GameObject& body = Object();
    body.transform.localEulerAngles.y += look.x;
    if (!weapons_) return;
    Vec3& angles = weapons_->Object().transform.localEulerAngles;
    angles.x = std::clamp(angles.x - look.y, -kPitchLimit, kPitchLimit);
}

}  // namespace sl
