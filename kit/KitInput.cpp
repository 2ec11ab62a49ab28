#include "kit/KitInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ControlSettings.h"
#include "platform/GameObject.h"
#include "platform/PreferencesStore.h"
#include "platform/Services.h"
#include "platform/ShooterKit.h"
#include "platform/InputActions.h"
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

float Held(const InputActions& touch, std::string_view name) { return touch.GetButton(name) ? 1.0f : 0.0f; }

}  // namespace

void KitInput::Start()
{
    player_ = Object().GetComponent<ShooterPlayer>();
    weapons_ = Object().GetComponentInChildren<WeaponRoster>();
    hud_ = GetWorld().FindComponent<ShooterHud>(ShooterHud::kObjectName);
}

void KitInput::Clear()
{
    move = {};
    look = {};
    fireHold = false;
    zoomHold = false;
    zoomPressed = false;
    reloadPressed = false;
    throwGrenade = false;
    autoFired = false;
    selectStep = 0;
    selectWeapon = 0;
}

void KitInput::Update()
{
    Clear();
    if (player_ && player_->restarting) return;
    const InputActions* touch = GetServices().input;
    if (!touch) return;
    smoothedDelta_ += (GetWorld().DeltaTime() - smoothedDelta_) * kSmoothing;
    ReadMove(*touch);
    ReadLook(*touch);
    ReadFire(*touch);
    ReadWeaponChoice(*touch);
    Aim();
}

void KitInput::ReadMove(const InputActions& touch)
{
    move.x = touch.GetAxis(action::MoveX) + Held(touch, action::Right) - Held(touch, action::Left);
    move.y = touch.GetAxis(action::MoveY) + Held(touch, action::Forward) - Held(touch, action::Back);
    // Aiming down the sights or through the scope walks slower (last frame's aim: the roster reads after us).
    if (const WeaponSlot* weapon = weapons_ && weapons_->Aiming() ? weapons_->Current() : nullptr)
        move = move * weapon->ballistics.aimMoveShare;
}

float KitInput::JoystickLook(float axis) const
{
    if (std::fabs(axis) < kDeadZone) return 0.0f;
    // Squared with its sign: fine aim near the middle, fast turns at the rim.
    return std::copysign(axis * axis, axis) * smoothedDelta_ * static_cast<float>(kFramesPerSecond);
}

void KitInput::ReadLook(const InputActions& touch)
{
    // Read every frame: the settings screens may change them between missions.
    const PreferencesStore* prefs = &Prefs();
    float sensitivity = Prefs().GetFloat(kSensitivityKey, kSensitivityDefault);
    if (weapons_ && weapons_->Aiming()) sensitivity *= controls::Read(prefs, controls::AdsSensitivity);
    const float stickSpeed = controls::Read(prefs, controls::LookSpeed);
    const float mouseY = controls::IsOn(prefs, controls::InvertMouseY) ? -1.0f : 1.0f;
    const float stickY = controls::IsOn(prefs, controls::InvertStickY) ? -1.0f : 1.0f;
    look.x = (touch.GetAxis(action::MouseX) + JoystickLook(touch.GetAxis(action::LookX)) * stickSpeed) * sensitivity;
    look.y =
        (touch.GetAxis(action::MouseY) * mouseY + JoystickLook(touch.GetAxis(action::LookY)) * stickSpeed * stickY) *
        sensitivity;
}

void KitInput::ReadFire(const InputActions& touch)
{
    fireHold = touch.GetAxis(action::RightTrigger) > kTriggerThreshold || touch.GetButton(action::Fire);
    zoomHold = touch.GetAxis(action::LeftTrigger) > kTriggerThreshold || touch.GetButton(action::Zoom);
    zoomPressed = zoomHold && !zoomWasHeld_;
    zoomWasHeld_ = zoomHold;
    aimToggles = controls::AimToggles(&Prefs());
    reloadPressed = touch.GetButtonDown(action::Reload);
    throwGrenade = touch.GetButtonDown(action::ThrowGrenade);

    const WeaponSlot* weapon = weapons_ ? weapons_->Current() : nullptr;
    if (weapon && weapon->ballistics.scoped) return;
    if (Prefs().GetString(kAutoFireKey, kAutoFireDefault) != "On") return;
    // Auto-fire is an aid on top of the trigger: the gun also fires while the HUD's aim ray
    // is on an enemy. The trigger itself always fires.
    if (const ShooterHud* hud = hud_.Get(); hud && hud->AutoFireOnTarget()) {
        fireHold = true;
        autoFired = true;
    }
}

void KitInput::ReadWeaponChoice(const InputActions& touch)
{
    if (touch.GetButtonDown(action::NextWeapon)) selectStep = 1;
    if (touch.GetButtonDown(action::PreviousWeapon)) selectStep = -1;
    for (int n = 0; n <= 9; ++n)
        if (touch.GetButtonDown(action::SelectWeapon[n])) selectWeapon = n == 0 ? 10 : n;
}

void KitInput::Aim()
{
    // Yaw turns the body; pitch tilts the weapons, so the weapons point where the player looks.
    GameObject& body = Object();
    Vec3 yaw = body.transform.LocalEulerAngles();
    yaw.y += look.x;
    body.transform.SetLocalEulerAngles(yaw);
    if (!weapons_) return;
    Transform& weapons = weapons_->Object().transform;
    Vec3 angles = weapons.LocalEulerAngles();
    angles.x = std::clamp(angles.x - look.y, -kPitchLimit, kPitchLimit);
    weapons.SetLocalEulerAngles(angles);
}

}  // namespace sl
