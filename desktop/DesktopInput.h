#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/OnScreenKeyboard.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sl {

class ControlBindings;
class InputFeed;
class TouchPadControl;
class UiPointer;
class World;
class InputWindow;

enum class InputDevice { KeyboardMouse, Gamepad, Touch };

// Turns the desktop's devices into the game's input actions and the player's
// hands on the user interface: keyboard and mouse, SDL game controllers
// (plugged in at any time) and fingers on the on-screen touch controls.
class DesktopInput {
public:
    DesktopInput(World& world, InputFeed& actions, UiPointer& ui, InputWindow& window, ControlBindings& bindings);
    ~DesktopInput();

    // Starts listening for game controllers; the ones already plugged in arrive as events.
    // Called once the first frame shows: finding the devices is no part of the start.
    void OpenControllers();
    void Handle(const SDL_Event& event);
    // Captures the mouse while a mission is played and the window has the focus.
    void SetPlaying(bool playing);
    // Mouse look counts once per presented frame: the first simulation step of
    // a frame reads the motion gathered since the last, the others read none.
    void FeedLook();
    void LookFed();

    bool QuitRequested() const { return quit_; }
    bool Focused() const { return focused_; }
    bool Captured() const { return captured_; }
    bool Minimised() const { return minimised_; }
    InputDevice LastDevice() const { return lastDevice_; }
    // The keyboard a gamepad types with, while a field is edited and the gamepad was the last device; else null.
    const OnScreenKeyboard* ShownKeyboard() const;

private:
    struct Finger {
        Ref<TouchPadControl> control;
        bool onInterface = false;
    };
    void Key(const SDL_KeyboardEvent& key, bool down);
    void MouseButton(const SDL_MouseButtonEvent& button, bool down);
    void ControllerButton(const SDL_ControllerButtonEvent& button, bool down);
    void ControllerAxis(const SDL_ControllerAxisEvent& axis);
    void ControllerRemoved(SDL_JoystickID which);
    void FingerEvent(const SDL_TouchFingerEvent& finger, Uint32 type);
    void FeedControl(TouchPadControl& control, Vec2 pixel, bool held);
    void Tap(std::string_view action);
    void Menu(Vec2 direction);
    void Back();
    void KeyboardButton(SDL_GameControllerButton code);
    // An input's bound actions held or let go; the ones that click a HUD button click it.
    void Feed(std::string_view input, bool down);
    void Stick(std::string_view input, Vec2 value);
    void Trigger(std::string_view input, float value);
    void Used(InputDevice device);
    // Lets go of everything bound once the table changes, so nothing stays held.
    void FollowBindings();
    float DeadZone() const;
    Vec2 ToPixels(int x, int y) const;
    TouchPadControl* ControlAt(Vec2 pixel) const;

    World& world_;
    InputFeed& actions_;
    UiPointer& ui_;
    InputWindow& window_;
    ControlBindings& bindings_;
    std::uint64_t bindingsVersion_ = 0;
    Vec2 sticks_[2];          // the left and right stick's last values
    bool triggersHeld_[2]{};  // the left and right trigger pulled past half way, for button actions
    OnScreenKeyboard keyboard_;
    std::vector<SDL_GameController*> controllers_;
    bool controllersOpen_ = false;
    std::map<SDL_FingerID, Finger> fingers_;
    Vec2 mouseMotion_;
    Vec2 stickMenu_;  // the left stick's last menu direction, so one push moves the focus once
    bool playing_ = false;
    bool captured_ = false;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    InputDevice lastDevice_ = InputDevice::KeyboardMouse;
};

}  // namespace sl
