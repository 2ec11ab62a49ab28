#pragma once

#include <array>
#include <string_view>

namespace sl {

// Every input action the game reads, by name. Keyboard, mouse, gamepad, the
// on-screen touch controls and scripts all feed these same names.
namespace action {
inline constexpr std::string_view Horizontal = "Horizontal";
inline constexpr std::string_view Vertical = "Vertical";
inline constexpr std::string_view MoveX = "Joystick Move X";
inline constexpr std::string_view MoveY = "Joystick Move Y";
inline constexpr std::string_view LookX = "Joystick Look X";
inline constexpr std::string_view LookY = "Joystick Look Y";
inline constexpr std::string_view MouseX = "Mouse X";
inline constexpr std::string_view MouseY = "Mouse Y";
inline constexpr std::string_view Forward = "Forward";
inline constexpr std::string_view Back = "Back";
inline constexpr std::string_view Left = "Left";
inline constexpr std::string_view Right = "Right";
inline constexpr std::string_view Fire = "Fire";
inline constexpr std::string_view Fire2 = "Fire2";
inline constexpr std::string_view Zoom = "Zoom";
inline constexpr std::string_view RightTrigger = "Xbox R Trigger";
inline constexpr std::string_view LeftTrigger = "Xbox L Trigger";
inline constexpr std::string_view ThrowGrenade = "Throw Grenade";
inline constexpr std::string_view Jump = "Jump";
inline constexpr std::string_view Crouch = "Crouch";
inline constexpr std::string_view Run = "Run";
inline constexpr std::string_view Reload = "Reload";
inline constexpr std::string_view Adrenaline = "Adrenaline";
inline constexpr std::string_view Pause = "Pause";
inline constexpr std::string_view NextWeapon = "Select Next Weapon";
inline constexpr std::string_view PreviousWeapon = "Select Previous Weapon";
// "Select Weapon 0" .. "Select Weapon 9": the number keys.
inline constexpr std::array<std::string_view, 10> SelectWeapon = {
    "Select Weapon 0", "Select Weapon 1", "Select Weapon 2", "Select Weapon 3", "Select Weapon 4",
    "Select Weapon 5", "Select Weapon 6", "Select Weapon 7", "Select Weapon 8", "Select Weapon 9"};
}  // namespace action

// The game's input actions: virtual buttons and axes by name (see `action`).
// Every query answers for the current frame: a button pressed between two
// frames reads "down" during exactly the next frame. Unknown names read as
// not held and 0.
class InputActions {
public:
    virtual ~InputActions() = default;

    virtual bool GetButton(std::string_view name) const = 0;      // held
    virtual bool GetButtonDown(std::string_view name) const = 0;  // pressed this frame
    virtual bool GetButtonUp(std::string_view name) const = 0;    // released this frame
    virtual float GetAxis(std::string_view name) const = 0;

    // A disabled button reads as not held, whatever the finger does.
    virtual void SetButtonEnabled(std::string_view name, bool enabled) = 0;
    virtual bool IsButtonEnabled(std::string_view name) const = 0;

    // Whether a finger on the screen was the last thing the player used, rather than keys,
    // a mouse or a gamepad; screens word their prompts by it.
    virtual bool TouchLastUsed() const { return false; }
};

// The actions as the devices and scripts feed them, at any time: a press, a release, an
// axis's value. BeginFrame, run at the start of every frame, turns what was fed into what
// the frame reads.
class InputFeed : public InputActions {
public:
    virtual void Hold(std::string_view name) = 0;
    virtual void Release(std::string_view name) = 0;
    virtual void SetAxis(std::string_view name, float value) = 0;
    virtual void BeginFrame() = 0;
};

}  // namespace sl
