/*
 * Turns SDL events into held actions and axes for the game, pointer and focus calls for the
 * interface, and captured inputs for the control bindings. Handle is the way in: it first catches
 * up with changed bindings, then passes the event to the method for its device. That method
 * chooses the receiver from shared state: playing_, whether a text field is being edited, and
 * whether the bindings wait for an input. Captured mouse motion takes a slower path, adding up
 * until FeedLook writes it to the axes and LookFed clears it, so those two must be called in that
 * order around the reading of the axes.
 */
#include "desktop/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include "desktop/UiPointer.h"
#include "desktop/Window.h"
#include "platform/GameObject.h"
#include "platform/ControlBindings.h"
#include "platform/ControlSettings.h"
#include "platform/DisplayState.h"
#include "platform/InputActions.h"
#include "platform/Layout.h"
#include "platform/Services.h"
#include "platform/TouchPadControl.h"
#include "platform/World.h"

namespace sl {

namespace {

// What a stick action's two axes feed.
struct StickAxes {
    std::string_view action;
    std::string_view x, y;
    // SDL counts a stick's y as positive downwards; -1 makes a push up positive, so a raw -0.8 is
    // fed as 0.8.
    float ySign;
};
constexpr StickAxes kStickAxes[] = {
    {"Move", action::MoveX, action::MoveY, -1.0f},
    {"Look", action::LookX, action::LookY, -1.0f},
};

// The analogue axes the shooter reads for the actions a trigger may feed.
constexpr std::pair<std::string_view, std::string_view> kTriggerAxes[] = {
    {action::Fire, action::RightTrigger},
    {action::Zoom, action::LeftTrigger},
};

// Index 0 is left and 1 is right, here and in kTriggerInputs; sticks_ and triggersHeld_ are
// indexed the same way.
constexpr std::string_view kStickInputs[] = {"Pad Left Stick", "Pad Right Stick"};
constexpr std::string_view kTriggerInputs[] = {"Pad LT", "Pad RT"};
constexpr float kTriggerPressed = 0.5f;  // a trigger feeding a button action presses it past half way

// The buttons a shortcut presses, first match wins: Escape or B goes back where
// a screen can, H or Y takes an adrenaline shot, Escape or Start pauses a mission.
const std::initializer_list<std::string_view> kBackButtons = {"NoticeClose", "Back", "Cross", "Resume"};
const std::initializer_list<std::string_view> kPauseButtons = {"Pause"};
const std::initializer_list<std::string_view> kAdrenalineButtons = {"Injection"};
// Return or A with nothing focused takes the result screen's next step, as its prompt says.
const std::initializer_list<std::string_view> kNextButtons = {"Continue", "ContinueLU"};

// A sweep of 25 pixels gives 2.5 on the axis.
constexpr float kMousePixelsPerUnit = 10.0f;  // mouse motion to the look axis

// Scales a raw axis to -1..1; the clamp catches -32768, which would fall just below -1. Triggers
// skip the dead zone. With a dead zone of 0.2, a stick at 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and
// full tilt still reaches 1. The dead zone must be below 1, as it is part of the divisor.
float StickValue(Sint16 raw, bool trigger, float deadZone)
{
    const float value = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    if (trigger) return value;
    if (std::fabs(value) < deadZone) return 0.0f;
    // Rescaled past the dead zone so that a small push still starts slowly from 0.
    return std::copysign((std::fabs(value) - deadZone) / (1.0f - deadZone), value);
}

// The input names of SDL's codes: a key's scancode ("Left Shift"), a mouse button ("Mouse
// Left") and a game-controller button ("Pad A"); empty for a code without one.
std::string KeyInput(SDL_Scancode code)
{
    // The bounds are tested first because the code is used to look up a name in SDL's table.
    if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES) return {};
    return SDL_GetScancodeName(code);
}

// These names are what the bindings are asked about and given on capture, so renaming one cuts it
// off from bindings stored under the old name.
constexpr std::pair<int, std::string_view> kMouseButtons[] = {
    {SDL_BUTTON_LEFT, "Mouse Left"}, {SDL_BUTTON_RIGHT, "Mouse Right"}, {SDL_BUTTON_MIDDLE, "Mouse Middle"},
    {SDL_BUTTON_X1, "Mouse Back"},   {SDL_BUTTON_X2, "Mouse Forward"},
};

constexpr std::pair<int, std::string_view> kPadButtonNames[] = {
    {SDL_CONTROLLER_BUTTON_A, "Pad A"},
    {SDL_CONTROLLER_BUTTON_B, "Pad B"},
    {SDL_CONTROLLER_BUTTON_X, "Pad X"},
    {SDL_CONTROLLER_BUTTON_Y, "Pad Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Pad Back"},
    {SDL_CONTROLLER_BUTTON_START, "Pad Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Pad LS"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Pad RS"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Pad LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Pad RB"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Pad Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Pad Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Pad Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Pad Right"},
};

std::string_view MouseButtonInput(int button)
{
    for (const auto& [code, name] : kMouseButtons)
        if (code == button) return name;
    return {};
}

std::string_view PadButtonInput(int button)
{
    for (const auto& [code, name] : kPadButtonNames)
        if (code == button) return name;
    return {};
}

// Keyboard and mouse share one set of prompts, so moving between them changes nothing on screen.
PromptDevice PromptOf(InputDevice device)
{
    switch (device) {
    case InputDevice::Gamepad: return PromptDevice::Gamepad;
    case InputDevice::Touch: return PromptDevice::Touch;
    default: return PromptDevice::KeyboardMouse;
    }
}

}  // namespace

DesktopInput::DesktopInput(World& world, InputFeed& actions, UiPointer& ui, InputWindow& window,
                           ControlBindings& bindings)
    : world_(world),
      actions_(actions),
      ui_(ui),
      window_(window),
      bindings_(bindings),
      bindingsVersion_(bindings.Version())
{
    // Stops SDL from also sending mouse events for touches, which would make one tap act twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

DesktopInput::~DesktopInput()
{
    // The pads are closed while their subsystem is still running; it is shut down last, and only
    // if OpenControllers started it.
    for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
    SDL_SetRelativeMouseMode(SDL_FALSE);
    if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopInput::OpenControllers()
{
    if (controllersOpen_) return;
    // A failed start leaves the flag false, so a later call tries again and the destructor does
    // not quit what never began.
    controllersOpen_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// On a window of 1280 points drawn at 2560 pixels the factor is 2, so x = 100 becomes 200. A
// window without width or height keeps a factor of 1 instead of dividing by zero.
Vec2 DesktopInput::ToPixels(int x, int y) const
{
    // Mouse positions are in window points; the canvas is drawn in drawable pixels.
    const PixelSize points = window_.WindowSize();
    const PixelSize pixels = window_.DrawableSize();
    const float sx = points.width > 0 ? float(pixels.width) / points.width : 1.0f;
    const float sy = points.height > 0 ? float(pixels.height) / points.height : 1.0f;
    return {x * sx, y * sy};
}

// Captures the mouse only in play, with the window focused, and when the last device was not
// touch. Handle calls it again with the same value after window events, so that a change of focus
// takes effect.
void DesktopInput::SetPlaying(bool playing)
{
    playing_ = playing;
    const bool capture = playing && focused_ && lastDevice_ != InputDevice::Touch;
    if (capture == captured_) return;
    captured_ = capture;
    SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    if (DisplayState* display = world_.GetServices().display) display->cursorLocked = capture;
    // Motion gathered before the switch is dropped, or the view would jump at the first look after
    // it.
    mouseMotion_ = {};
}

// SDL's y grows downwards, hence the minus: 20 pixels up arrives as -20 and is fed as +2.
void DesktopInput::FeedLook()
{
    actions_.SetAxis(action::MouseX, mouseMotion_.x / kMousePixelsPerUnit);
    actions_.SetAxis(action::MouseY, -mouseMotion_.y / kMousePixelsPerUnit);
}

// Clears both the sum and the axes; without this the same motion would turn the view again at the
// next reading.
void DesktopInput::LookFed()
{
    mouseMotion_ = {};
    actions_.SetAxis(action::MouseX, 0.0f);
    actions_.SetAxis(action::MouseY, 0.0f);
}

// A wheel notch has no release event, so the action is let go at once rather than left held.
void DesktopInput::Tap(std::string_view action)
{
    actions_.Hold(action);
    actions_.Release(action);
}

// Non-null only outside play, while a field is being edited and a gamepad was used last. Menu and
// ControllerButton use it to decide who gets the input, so touching the keyboard or mouse hides
// it.
const OnScreenKeyboard* DesktopInput::ShownKeyboard() const
{
    return !playing_ && ui_.Editing() && lastDevice_ == InputDevice::Gamepad ? &keyboard_ : nullptr;
}

// Directions have y up: {0, 1} is up. In play this does nothing, which lets callers pass arrow
// keys on without checking.
void DesktopInput::Menu(Vec2 direction)
{
    if (playing_) return;
    if (ShownKeyboard())
        keyboard_.Move(direction);
    else
        ui_.MoveFocus(direction);
}

// A gamepad typing on the on-screen keyboard: A types the selected key, B deletes, Start is done.
void DesktopInput::KeyboardButton(SDL_GameControllerButton code)
{
    switch (code) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: Menu({0, 1}); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Menu({0, -1}); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Menu({-1, 0}); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Menu({1, 0}); break;
    case SDL_CONTROLLER_BUTTON_A: keyboard_.Press(ui_); break;
    case SDL_CONTROLLER_BUTTON_B: ui_.Backspace(); break;
    case SDL_CONTROLLER_BUTTON_START: ui_.StopEditing(); break;
    default: break;
    }
}

// Editing ends first, so a single press does not both close a field and leave its screen.
void DesktopInput::Back()
{
    if (ui_.Editing()) {
        ui_.StopEditing();
        return;
    }
    if (playing_)
        ui_.ClickFirst(kPauseButtons);
    else
        ui_.ClickFirst(kBackButtons);
}

void DesktopInput::Used(InputDevice device)
{
    lastDevice_ = device;
    bindings_.SetLastDevice(PromptOf(device));
}

float DesktopInput::DeadZone() const { return controls::Read(world_.GetServices().prefs, controls::StickDeadZone); }

// An input held while its binding changes would later release its new action and leave the old one
// held. So on a new version everything is let go and the axes return to zero.
void DesktopInput::FollowBindings()
{
    if (bindings_.Version() == bindingsVersion_) return;
    bindingsVersion_ = bindings_.Version();
    for (const std::string& action : bindings_.Actions()) actions_.Release(action);
    for (const StickAxes& stick : kStickAxes) {
        actions_.SetAxis(stick.x, 0.0f);
        actions_.SetAxis(stick.y, 0.0f);
    }
    for (const auto& [action, axis] : kTriggerAxes) actions_.SetAxis(axis, 0.0f);
    // Forgetting the old state lets a trigger still squeezed count as a fresh press at its next
    // movement.
    for (bool& held : triggersHeld_) held = false;
}

// One input may feed several actions. Releases pass whether or not the game is being played, so
// nothing stays held after a menu opens.
void DesktopInput::Feed(std::string_view input, bool down)
{
    if (input.empty()) return;
    for (std::string_view action : bindings_.ActionsOf(input)) {
        // Stick actions are driven through axes by Stick, not held like buttons.
        if (bindings_.IsStick(action)) continue;
        down ? actions_.Hold(action) : actions_.Release(action);
        // The HUD's shot of adrenaline is a button of its own.
        if (down && playing_ && action == action::Adrenaline) ui_.ClickFirst(kAdrenalineButtons);
    }
}

// Goes by the bound action, not by the side, so swapping the sticks' bindings needs nothing here.
// The value comes with SDL's y, and the sign is turned as it is written.
void DesktopInput::Stick(std::string_view input, Vec2 value)
{
    for (std::string_view action : bindings_.ActionsOf(input))
        for (const StickAxes& stick : kStickAxes)
            if (stick.action == action) {
                actions_.SetAxis(stick.x, value.x);
                actions_.SetAxis(stick.y, value.y * stick.ySign);
            }
}

void DesktopInput::Trigger(std::string_view input, float value)
{
    const std::size_t side = input == kTriggerInputs[0] ? 0 : 1;
    const bool pressed = value > kTriggerPressed;
    // Movement arrives as a stream of values, so only crossing the half-way point counts: 0.4,
    // 0.6, 0.8 gives one press, at 0.6.
    const bool changed = pressed != triggersHeld_[side];
    triggersHeld_[side] = pressed;
    for (std::string_view action : bindings_.ActionsOf(input)) {
        // Fire and aim read the trigger's travel itself; any other action is pressed past half way.
        const auto analogue = std::find_if(std::begin(kTriggerAxes), std::end(kTriggerAxes),
                                           [&](const auto& row) { return row.first == action; });
        if (analogue != std::end(kTriggerAxes))
            actions_.SetAxis(analogue->second, value);
        else if (changed && !pressed)
            actions_.Release(action);
        else if (changed && playing_) {
            // A squeeze begun in a menu is already recorded in triggersHeld_, so it must be let go
            // and repeated before it presses anything in play.
            actions_.Hold(action);
            if (action == action::Adrenaline) ui_.ClickFirst(kAdrenalineButtons);
        }
    }
}

void DesktopInput::Handle(const SDL_Event& event)
{
    // Done before the event is read, so that it is handled under the new bindings with nothing
    // left held from the old.
    FollowBindings();
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_LEAVE: ui_.PointerLeft(); break;
        default: break;
        }
        SetPlaying(playing_);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: Key(event.key, event.type == SDL_KEYDOWN); break;
    case SDL_TEXTINPUT: ui_.Type(event.text.text); break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // The pointer warped back by the captured mouse does not count as the player's hand.
        if (event.motion.xrel != 0 || event.motion.yrel != 0) Used(InputDevice::KeyboardMouse);
        // Several motions may arrive before the next FeedLook, so they are summed; a free pointer
        // needs just its latest place.
        if (captured_)
            mouseMotion_ = mouseMotion_ + Vec2{float(event.motion.xrel), float(event.motion.yrel)};
        else
            ui_.PointerMove(ToPixels(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) MouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
        // A purely sideways scroll has no notch to give. Otherwise a waiting capture comes first,
        // then the game, then the interface.
        if (event.wheel.y == 0) break;
        if (const std::string_view notch = event.wheel.y > 0 ? "Wheel Up" : "Wheel Down"; bindings_.Capturing()) {
            bindings_.Press(notch);
        } else if (playing_) {
            for (std::string_view action : bindings_.ActionsOf(notch)) Tap(action);
        } else {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // SDL reverses the sign for a flipped wheel, so it is turned back for scrolling: a
            // flipped 2 becomes -2.
            const float notches =
                float(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
            ui_.Wheel(ToPixels(x, y), notches);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here SDL gives a device index, while the removal event gives an instance id; the two are
        // not interchangeable.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) controllers_.push_back(pad);
        break;
    case SDL_CONTROLLERDEVICEREMOVED: ControllerRemoved(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: ControllerButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN); break;
    case SDL_CONTROLLERAXISMOTION: ControllerAxis(event.caxis); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: FingerEvent(event.tfinger, event.type); break;
    default: break;
    }
}

// Tries the receivers in a fixed order: fullscreen, text editing, binding capture, then game and
// menus. The earlier ones return, so a letter typed in a field does not also press an action.
void DesktopInput::Key(const SDL_KeyboardEvent& key, bool down)
{
    Used(InputDevice::KeyboardMouse);
    const SDL_Scancode code = key.keysym.scancode;
    if (down && !key.repeat) {
        const bool altEnter = (code == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT));
        // Checked before everything else, so Alt+Enter does not also activate the focused button,
        // and an F11 press cannot be bound.
        if (code == SDL_SCANCODE_F11 || altEnter) {
            window_.ToggleFullscreen();
            return;
        }
    }
    if (ui_.Editing()) {
        if (!down) return;
        // Characters themselves arrive through SDL_TEXTINPUT; the keys here just delete or finish.
        if (code == SDL_SCANCODE_BACKSPACE) ui_.Backspace();
        if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER || code == SDL_SCANCODE_ESCAPE)
            ui_.StopEditing();
        return;
    }
    // Waiting for a key to bind: the next press is taken, whatever it does elsewhere.
    if (bindings_.Capturing()) {
        // Repeats are refused so that a key still held from before the capture began is not bound
        // by accident.
        if (down && !key.repeat) bindings_.Press(KeyInput(code));
        return;
    }
    if (!key.repeat) Feed(KeyInput(code), down);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0 && !key.repeat) {
        // SDL orders the digit row 1 to 9 and then 0, so 0 needs its own case: the 3 key gives 2 +
        // 1 = 3, and the 0 key gives index 0.
        const int digit = code == SDL_SCANCODE_0 ? 0 : code - SDL_SCANCODE_1 + 1;
        down ? actions_.Hold(action::SelectWeapon[digit]) : actions_.Release(action::SelectWeapon[digit]);
    }
    if (!down) return;
    // Repeats do reach this switch, so holding an arrow keeps moving the focus.
    switch (code) {
    case SDL_SCANCODE_UP: Menu({0, 1}); break;
    case SDL_SCANCODE_DOWN: Menu({0, -1}); break;
    case SDL_SCANCODE_LEFT: Menu({-1, 0}); break;
    case SDL_SCANCODE_RIGHT: Menu({1, 0}); break;
    case SDL_SCANCODE_TAB: Menu({1, 0}); break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        if (!playing_ && !ui_.Activate()) ui_.ClickFirst(kNextButtons);
        // Activating may have opened a text field, and SDL must be told to start sending
        // characters for it.
        if (ui_.Editing()) SDL_StartTextInput();
        break;
    case SDL_SCANCODE_ESCAPE:
        // A held Escape would otherwise go on pausing and resuming.
        if (!key.repeat) Back();
        break;
    default: break;
    }
}

void DesktopInput::MouseButton(const SDL_MouseButtonEvent& button, bool down)
{
    Used(InputDevice::KeyboardMouse);
    const std::string_view input = MouseButtonInput(button.button);
    // With the mouse captured there is no pointer to click with, so all buttons go to the
    // bindings; otherwise the left one alone works the interface.
    if (captured_) {
        Feed(input, down);
        return;
    }
    // The press that binds is not a click; its release still reaches the interface.
    if (down && bindings_.Capturing()) {
        bindings_.Press(input);
        return;
    }
    if (button.button != SDL_BUTTON_LEFT) return;
    const Vec2 pixel = ToPixels(button.x, button.y);
    if (down) {
        ui_.PointerDown(pixel);
        // Asked after the press, because the press itself may enter or leave a field.
        if (ui_.Editing())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    } else {
        ui_.PointerUp(pixel);
    }
}

void DesktopInput::ControllerButton(const SDL_ControllerButtonEvent& button, bool down)
{
    Used(InputDevice::Gamepad);
    const auto code = static_cast<SDL_GameControllerButton>(button.button);
    const std::string_view input = PadButtonInput(code);
    if (playing_) {
        Feed(input, down);
        // Start pauses in play whatever it is bound to, in addition to feeding its actions.
        if (down && code == SDL_CONTROLLER_BUTTON_START) ui_.ClickFirst(kPauseButtons);
        return;
    }
    if (!down) {
        // A button held as the pause menu opened is released from here; otherwise its action would
        // still be held on return to play.
        Feed(input, false);
        return;
    }
    // Comes before navigation, so that the D-pad, A or B can be bound instead of moving or
    // pressing something.
    if (bindings_.Capturing()) {
        bindings_.Press(input);
        return;
    }
    if (ShownKeyboard()) {
        KeyboardButton(code);
        return;
    }
    switch (code) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: Menu({0, 1}); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Menu({0, -1}); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Menu({-1, 0}); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Menu({1, 0}); break;
    case SDL_CONTROLLER_BUTTON_A:
        if (!ui_.Activate()) ui_.ClickFirst(kNextButtons);
        break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START: Back(); break;
    default: break;
    }
}

// A pad pulled out lets go of everything it held; mid-mission it pauses the
// game, as losing the window's focus does, so the player is not left defenceless.
void DesktopInput::ControllerRemoved(SDL_JoystickID which)
{
    const auto gone = std::erase_if(controllers_, [&](SDL_GameController* pad) {
        // The event names the pad by instance id, so each open pad is asked for its own; a match
        // is closed before it leaves the list.
        const bool match = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == which;
        if (match) SDL_GameControllerClose(pad);
        return match;
    });
    // No open pad matched, so the game is neither paused nor made to let go of anything.
    if (gone == 0) return;
    for (const std::string& action : bindings_.Actions())
        for (const std::string& input : bindings_.Inputs(action))
            if (IsPadInput(input) && !bindings_.IsStick(action)) actions_.Release(action);
    for (std::string_view stick : kStickInputs) Stick(stick, {});
    // Zero crosses back below the half-way point, which releases a button action the trigger was
    // holding.
    for (std::string_view trigger : kTriggerInputs) Trigger(trigger, 0.0f);
    // ControllerAxis changes one axis at a time, so an old x left here would mix with the next
    // pad's first y.
    for (Vec2& stick : sticks_) stick = {};
    if (playing_) ui_.ClickFirst(kPauseButtons);
}

// SDL reports one axis per event; sticks_ remembers the other so that a whole stick position can
// be fed.
void DesktopInput::ControllerAxis(const SDL_ControllerAxisEvent& axis)
{
    const auto code = static_cast<SDL_GameControllerAxis>(axis.axis);
    const bool trigger = code == SDL_CONTROLLER_AXIS_TRIGGERLEFT || code == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    const float value = StickValue(axis.value, trigger, DeadZone());
    // A stick resting inside the dead zone yields 0, so its drift does not switch the prompts to
    // gamepad.
    if (value != 0.0f) Used(InputDevice::Gamepad);
    if (trigger) {
        const std::string_view input = kTriggerInputs[code == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1];
        if (bindings_.Capturing() && value > kTriggerPressed)
            bindings_.Press(input);
        else
            Trigger(input, value);
        return;
    }
    const bool left = code == SDL_CONTROLLER_AXIS_LEFTX || code == SDL_CONTROLLER_AXIS_LEFTY;
    Vec2& stick = sticks_[left ? 0 : 1];
    (code == SDL_CONTROLLER_AXIS_LEFTX || code == SDL_CONTROLLER_AXIS_RIGHTX ? stick.x : stick.y) = value;
    const std::string_view input = kStickInputs[left ? 0 : 1];
    // Binding takes a push past half way on either axis, so a light touch is not captured.
    if (bindings_.Capturing() && std::max(std::fabs(stick.x), std::fabs(stick.y)) > 0.5f) {
        bindings_.Press(input);
        return;
    }
    Stick(input, stick);
    if (playing_ || !left) return;
    // The left stick moves the menu focus once per push, like the D-pad.
    Vec2 direction = stickMenu_;
    if (code == SDL_CONTROLLER_AXIS_LEFTX)
        direction.x = value > 0.5f ? 1.0f : value < -0.5f ? -1.0f : 0.0f;
    else
        direction.y = value > 0.5f ? -1.0f : value < -0.5f ? 1.0f : 0.0f;
    // A push counts when an axis leaves 0, so 0.6 followed by 0.9 moves once; the stick must come
    // back within half way before it can move again that way.
    const bool pushed = (direction.x != 0 && stickMenu_.x == 0) || (direction.y != 0 && stickMenu_.y == 0);
    stickMenu_ = direction;
    // On a diagonal the vertical part wins: {1, 1} moves as {0, 1}, giving one step and not two.
    if (pushed) Menu({direction.y != 0 ? 0.0f : direction.x, direction.y});
}

// Finds the first active control whose box holds the point; null sends the finger to the interface
// instead.
TouchPadControl* DesktopInput::ControlAt(Vec2 pixel) const
{
    GameObject* pad = world_.Find("PadPanel");
    if (!pad) return nullptr;
    GameObject* root = CanvasRootOf(*pad);
    const Canvas* canvas = root ? root->GetComponent<Canvas>() : nullptr;
    if (!canvas) return nullptr;
    const PixelSize size = window_.DrawableSize();
    const Vec2 canvasSize = CanvasSize(*canvas, float(size.width), float(size.height));
    const float scale = size.width / canvasSize.x;
    // Turns pixels into canvas units with the origin at the centre and y up. If 1920 x 1080 pixels
    // show a canvas of 960 x 540, the scale is 2 and pixel (1440, 270) becomes (240, 135).
    const Vec2 at{pixel.x / scale - canvasSize.x * 0.5f, canvasSize.y * 0.5f - pixel.y / scale};
    for (auto& child : pad->Children()) {
        auto* control = child->GetComponent<TouchPadControl>();
        if (!control || !child->ActiveInHierarchy()) continue;
        const auto box = LayoutOf(*child, canvasSize);
        if (box && box->rect.Contains(at)) return control;
    }
    return nullptr;
}

// The number of names tells the kinds apart: two are the x and y axes of a joystick, any other
// number are actions held together.
void DesktopInput::FeedControl(TouchPadControl& control, Vec2 pixel, bool held)
{
    if (control.names.size() == 2) {
        // A joystick: the finger's offset from its centre, to the edge of its box.
        Vec2 value;
        if (held) {
            GameObject* root = CanvasRootOf(control.Object());
            const PixelSize size = window_.DrawableSize();
            const Vec2 canvasSize = CanvasSize(*root->GetComponent<Canvas>(), float(size.width), float(size.height));
            const float scale = size.width / canvasSize.x;
            const Vec2 at{pixel.x / scale - canvasSize.x * 0.5f, canvasSize.y * 0.5f - pixel.y / scale};
            // The width is checked because half of it is a divisor below.
            if (const auto box = LayoutOf(control.Object(), canvasSize); box && box->rect.Size().x > 0) {
                const Vec2 offset = at - box->rect.Center();
                // In a box 200 wide, a finger 50 right of the centre gives 0.5. The clamp is
                // needed because a finger may slide outside the box and still steer.
                value = {std::clamp(offset.x / (box->rect.Size().x * 0.5f), -1.0f, 1.0f),
                         std::clamp(offset.y / (box->rect.Size().y * 0.5f), -1.0f, 1.0f)};
            }
        }
        actions_.SetAxis(control.names[0], value.x);
        actions_.SetAxis(control.names[1], value.y);
        return;
    }
    for (const std::string& name : control.names) held ? actions_.Hold(name) : actions_.Release(name);
}

void DesktopInput::FingerEvent(const SDL_TouchFingerEvent& finger, Uint32 type)
{
    Used(InputDevice::Touch);
    const PixelSize size = window_.DrawableSize();
    // SDL gives finger positions as fractions of the window, so 0.5 across 1920 pixels is 960.
    const Vec2 pixel{finger.x * size.width, finger.y * size.height};
    if (type == SDL_FINGERDOWN) {
        // Fingers are kept by id, so one can steer while another fires. What a finger drives is
        // settled when it lands and not looked up again as it slides.
        Finger& f = fingers_[finger.fingerId];
        if (TouchPadControl* control = ControlAt(pixel)) {
            f.control = control;
            FeedControl(*control, pixel, true);
        } else {
            f.onInterface = true;
            ui_.PointerDown(pixel);
            if (ui_.Editing()) SDL_StartTextInput();
        }
        return;
    }
    auto it = fingers_.find(finger.fingerId);
    // Movement or lifting of a finger whose landing was not recorded has no receiver.
    if (it == fingers_.end()) return;
    TouchPadControl* control = it->second.control.Get();
    if (type == SDL_FINGERMOTION) {
        if (control)
            FeedControl(*control, pixel, true);
        else
            ui_.PointerMove(pixel);
        return;
    }
    if (control)
        FeedControl(*control, pixel, false);
    else
        ui_.PointerUp(pixel);
    // Removed once lifted, so that a later touch with the same id starts afresh.
    fingers_.erase(it);
}

}  // namespace sl
