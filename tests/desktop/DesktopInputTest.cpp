/*
 * Feeds hand-made SDL events into DesktopInput and checks what comes out: held actions and axes in
 * TouchControls, changed entries in InputBindings, presses of canvas buttons, and full screen
 * switches. The fixture wires real input classes to a small canvas and a window that only counts.
 * Events gather until BeginFrame, and the actions are read after it. The same input can mean
 * different things, depending on whether a mission is being played and whether a binding is being
 * waited for, so the tests set those states first.
 */
#include "desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include <sstream>

#include "desktop/UiPointer.h"
#include "desktop/Window.h"
#include "engine/Engine.h"
#include "kit/TouchControls.h"
#include "platform/GameObject.h"
#include "platform/InputActions.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "services/InputBindings.h"
#include "tests/support/MemoryPreferences.h"

namespace sl::test {
namespace {

// A window of the reference size that counts its switches to full screen.
struct CountingWindow : InputWindow {
    int toggles = 0;
    // Drawable and window size are equal, so window coordinates and pixels match one to one.
    PixelSize DrawableSize() const override { return {1920, 1080}; }
    PixelSize WindowSize() const override { return {1920, 1080}; }
    void ToggleFullscreen() override { ++toggles; }
};

SDL_Event KeyEvent(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Keys are identified by scancode, the position on the keyboard, and not by the symbol a
    // layout prints there.
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event MouseButtonEvent(Uint8 button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    // Zero marks an ordinary mouse; SDL gives a special id to mouse events it makes from touches.
    e.button.which = 0;
    return e;
}

SDL_Event PadButtonEvent(SDL_GameControllerButton button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event PadAxisEvent(SDL_GameControllerAxis axis, Sint16 value)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // SDL keeps the axis in a byte and its value in 16 signed bits, so 32767 is full deflection
    // and a stick pushed up gives a negative y.
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event WheelEvent(Sint32 notches)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // In SDL a positive y means the wheel was turned away from the user.
    e.wheel.y = notches;
    return e;
}

// The desktop's devices on the real bindings table, feeding the actions a frame reads. The
// canvas holds the buttons the shortcuts press: "Back", "Pause", and "Go" to focus and press.
struct DesktopInputTest : ::testing::Test {
    // Member order matters: later members take references to earlier ones, and input, which uses
    // five of them, comes last. It is thus built last and destroyed first.
    MemoryPreferences prefs;
    Engine world;
    UiPointer ui{world};
    TouchControls actions;
    std::ostringstream errors;
    InputBindings bindings{"", errors};
    CountingWindow window;
    // An entry appears at the first click or the first lookup with square brackets, so testing for
    // an empty map makes sense only before such a lookup.
    std::map<std::string, int> clicks;
    DesktopInput input{world, actions, ui, window, bindings};

    DesktopInputTest()
    {
        world.GetServices().prefs = &prefs;
        GameObject& canvas = world.CreateRoot("Canvas");
        canvas.AddComponent<Canvas>();
        // The centres fall at -600, -200 and 200. With a width of 200 the buttons do not touch,
        // and their left to right order is the one the focus tests expect.
        float x = -600.0f;
        for (const char* name : {"Back", "Pause", "Go"}) {
            GameObject& o = canvas.CreateChild(name);
            o.AddComponent<RectLayout>().size = {200, 100};
            o.transform.anchoredPosition = {x, 0};
            x += 400.0f;
            // The name is captured by value because the loop variable ends with each pass; the
            // literal it points to lives on.
            o.AddComponent<Button>().onClick.Bind([this, name](GameObject&) { ++clicks[name]; });
        }
        ui.SetViewport(1920, 1080);
    }

    void Send(const SDL_Event& e) { input.Handle(e); }
    void Key(SDL_Scancode code)
    {
        // Press and release arrive with no frame between them, as a very quick tap would.
        Send(KeyEvent(code, true));
        Send(KeyEvent(code, false));
    }
    void PadButton(SDL_GameControllerButton button)
    {
        Send(PadButtonEvent(button, true));
        Send(PadButtonEvent(button, false));
    }
    // What the next frame reads.
    bool Held(std::string_view action)
    {
        // Starts a new frame on each call, so the events sent since the last one count. Tests that
        // ask for GetButtonDown call BeginFrame themselves.
        actions.BeginFrame();
        return actions.GetButton(action);
    }
};

TEST_F(DesktopInputTest, EveryDefaultKeyMouseAndPadButtonHoldsItsActionInAMission)
{
    struct Case {
        const char* what;
        SDL_Event down;
        SDL_Event up;
        std::string_view action;
    };
    const Case cases[] = {
        {"W", KeyEvent(SDL_SCANCODE_W, true), KeyEvent(SDL_SCANCODE_W, false), action::Forward},
        {"Up", KeyEvent(SDL_SCANCODE_UP, true), KeyEvent(SDL_SCANCODE_UP, false), action::Forward},
        {"D", KeyEvent(SDL_SCANCODE_D, true), KeyEvent(SDL_SCANCODE_D, false), action::Right},
        {"Space", KeyEvent(SDL_SCANCODE_SPACE, true), KeyEvent(SDL_SCANCODE_SPACE, false), action::Jump},
        {"Right Shift", KeyEvent(SDL_SCANCODE_RSHIFT, true), KeyEvent(SDL_SCANCODE_RSHIFT, false), action::Run},
        {"R", KeyEvent(SDL_SCANCODE_R, true), KeyEvent(SDL_SCANCODE_R, false), action::Reload},
        {"G", KeyEvent(SDL_SCANCODE_G, true), KeyEvent(SDL_SCANCODE_G, false), action::ThrowGrenade},
        {"Q", KeyEvent(SDL_SCANCODE_Q, true), KeyEvent(SDL_SCANCODE_Q, false), action::PreviousWeapon},
        {"3", KeyEvent(SDL_SCANCODE_3, true), KeyEvent(SDL_SCANCODE_3, false), action::SelectWeapon[3]},
        {"0", KeyEvent(SDL_SCANCODE_0, true), KeyEvent(SDL_SCANCODE_0, false), action::SelectWeapon[0]},
        {"Mouse Left", MouseButtonEvent(SDL_BUTTON_LEFT, true), MouseButtonEvent(SDL_BUTTON_LEFT, false), action::Fire},
        {"Mouse Right", MouseButtonEvent(SDL_BUTTON_RIGHT, true), MouseButtonEvent(SDL_BUTTON_RIGHT, false),
         action::Zoom},
        {"Pad A", PadButtonEvent(SDL_CONTROLLER_BUTTON_A, true), PadButtonEvent(SDL_CONTROLLER_BUTTON_A, false),
         action::Jump},
        {"Pad X", PadButtonEvent(SDL_CONTROLLER_BUTTON_X, true), PadButtonEvent(SDL_CONTROLLER_BUTTON_X, false),
         action::Reload},
        {"Pad LB", PadButtonEvent(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true),
         PadButtonEvent(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false), action::ThrowGrenade},
        {"Pad Right", PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true),
         PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), action::NextWeapon},
        {"Pad LS", PadButtonEvent(SDL_CONTROLLER_BUTTON_LEFTSTICK, true),
         PadButtonEvent(SDL_CONTROLLER_BUTTON_LEFTSTICK, false), action::Run},
    };
    // Outside a mission some of these inputs work the menus, as the pad's A does, so the mission
    // state is set before the first event.
    input.SetPlaying(true);
    for (const Case& c : cases) {
        Send(c.down);
        EXPECT_TRUE(Held(c.action)) << c.what;
        // Letting go matters to the next case too: W and Up share Forward, and a W still held
        // would make the check of Up pass by itself.
        Send(c.up);
        EXPECT_FALSE(Held(c.action)) << c.what << " let go";
    }
    EXPECT_TRUE(clicks.empty()) << "no shortcut pressed a button";
}

TEST_F(DesktopInputTest, SticksTriggersAndTheWheelFeedTheirAxesAndSteps)
{
    input.SetPlaying(true);
    Send(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Send(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed away from the player
    Send(PadAxisEvent(SDL_CONTROLLER_AXIS_RIGHTX, -32767));
    // About 0.09 of full travel, which must read as exactly 0 and not as a slow drift of the view.
    Send(PadAxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, 3000));  // inside the dead zone
    Send(PadAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    // Half of 32767, and it must come out as about 0.5, so the trigger's travel is passed on
    // nearly unchanged.
    Send(PadAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384));
    actions.BeginFrame();
    EXPECT_FLOAT_EQ(actions.GetAxis(action::MoveX), 1.0f);
    EXPECT_FLOAT_EQ(actions.GetAxis(action::MoveY), 1.0f) << "up on the stick walks forward";
    EXPECT_FLOAT_EQ(actions.GetAxis(action::LookX), -1.0f);
    EXPECT_FLOAT_EQ(actions.GetAxis(action::LookY), 0.0f);
    EXPECT_FLOAT_EQ(actions.GetAxis(action::RightTrigger), 1.0f);
    EXPECT_NEAR(actions.GetAxis(action::LeftTrigger), 0.5f, 0.01f);

    // A wheel has no release event, so the notch is looked for as a button going down in the next
    // frame: up for the next weapon, down for the previous one.
    Send(WheelEvent(1));
    actions.BeginFrame();
    EXPECT_TRUE(actions.GetButtonDown(action::NextWeapon)) << "a notch is one step, even let go at once";
    Send(WheelEvent(-1));
    actions.BeginFrame();
    EXPECT_TRUE(actions.GetButtonDown(action::PreviousWeapon));
}

// The controls page's wait takes the next input of any device; the table's change reaches
// the devices at once, and what was held through it is let go.
TEST_F(DesktopInputTest, ARebindingTakesTheNextInputAndTheDevicesFollowIt)
{
    Send(KeyEvent(SDL_SCANCODE_W, true));
    ASSERT_TRUE(Held(action::Forward));
    ASSERT_TRUE(bindings.StartCapture(std::string(action::Reload)));
    Key(SDL_SCANCODE_T);
    // The new input replaces the one from its own kind of device and leaves the other: T takes the
    // place of R while Pad X stays. The same happens to Space and Pad A further down, where the
    // pad's entry changes.
    EXPECT_EQ(bindings.Inputs(action::Reload), (std::vector<std::string>{"T", "Pad X"}));
    EXPECT_FALSE(Held(action::Forward)) << "W, held through the change, is let go";
    // The real key comes up only after the change, so this late release is sent as well.
    Send(KeyEvent(SDL_SCANCODE_W, false));

    ASSERT_TRUE(bindings.StartCapture(std::string(action::Jump)));
    PadButton(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(bindings.Inputs(action::Jump), (std::vector<std::string>{"Space", "Pad Y"}));
    EXPECT_EQ(clicks["Back"], 0) << "the pad's press bound, it did not reach the menu";
    ASSERT_TRUE(bindings.StartCapture(std::string(action::Fire)));
    Send(MouseButtonEvent(SDL_BUTTON_MIDDLE, true));
    Send(MouseButtonEvent(SDL_BUTTON_MIDDLE, false));
    EXPECT_EQ(bindings.Inputs(action::Fire), (std::vector<std::string>{"Mouse Middle", "Pad RT"}));

    input.SetPlaying(true);
    struct Case {
        const char* what;
        SDL_Event down;
        std::string_view action;
        bool held;
    };
    const Case cases[] = {
        {"T reloads", KeyEvent(SDL_SCANCODE_T, true), action::Reload, true},
        {"R no longer does", KeyEvent(SDL_SCANCODE_R, true), action::Reload, false},
        {"Pad Y jumps", PadButtonEvent(SDL_CONTROLLER_BUTTON_Y, true), action::Jump, true},
        {"Pad A no longer does", PadButtonEvent(SDL_CONTROLLER_BUTTON_A, true), action::Jump, false},
        {"the middle button fires", MouseButtonEvent(SDL_BUTTON_MIDDLE, true), action::Fire, true},
        {"the left one no longer does", MouseButtonEvent(SDL_BUTTON_LEFT, true), action::Fire, false},
    };
    for (const Case& c : cases) {
        Send(c.down);
        EXPECT_EQ(Held(c.action), c.held) << c.what;
        // The release is a copy of the press with only its type changed. The key's state field
        // still says pressed, so the type alone has to mark it as a release.
        SDL_Event up = c.down;
        up.type = up.type == SDL_KEYDOWN           ? SDL_KEYUP
                  : up.type == SDL_MOUSEBUTTONDOWN ? SDL_MOUSEBUTTONUP
                                                   : SDL_CONTROLLERBUTTONUP;
        Send(up);
        EXPECT_FALSE(Held(c.action)) << c.what << ", let go";
    }
}

// The keys the menus need keep their work whatever the table says, and a wait for a binding
// never takes them: Escape cancels it, the others are refused.
TEST_F(DesktopInputTest, TheMenusKeysGoBackPauseMoveTheFocusPressAndGoFullScreen)
{
    // SetPlaying has not been called, so this part runs in the menu state.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(clicks["Back"], 1) << "Escape in the menus goes back";
    PadButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(clicks["Back"], 2) << "so does the pad's B";

    Key(SDL_SCANCODE_TAB);  // the focus starts on the left, on Back
    Key(SDL_SCANCODE_TAB);
    Key(SDL_SCANCODE_TAB);
    // The first Tab lands on Back, the second on Pause and the third on Go.
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks["Go"], 1) << "Tab moved the focus along, Return pressed it";
    PadButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks["Go"], 2) << "A presses it too";
    // One step left from Go puts the focus on Pause, where it stays for the steps below.
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Key(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(clicks["Pause"], 1) << "the D-pad moved the focus, Keypad Enter pressed it";

    Key(SDL_SCANCODE_F11);
    // The focus is on Pause, so if Alt+Enter also pressed the button, the count of 2 expected
    // after the next Escape would be 3.
    Send(KeyEvent(SDL_SCANCODE_RETURN, true, KMOD_LALT));
    EXPECT_EQ(window.toggles, 2) << "F11 and Alt+Enter";

    input.SetPlaying(true);
    // Only the press is sent, so that the Pause action can be read as held while the button has
    // already been clicked.
    Send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    EXPECT_EQ(clicks["Pause"], 2) << "Escape in a mission pauses it";
    EXPECT_TRUE(Held(action::Pause));
    Send(KeyEvent(SDL_SCANCODE_ESCAPE, false));
    PadButton(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(clicks["Pause"], 3) << "so does Start";
    EXPECT_EQ(clicks["Back"], 2);
    // Back to the menu state, where an Escape that got past the wait would click Back and show up
    // in the count below.
    input.SetPlaying(false);

    // A copy taken before the attempts, so each refused key is compared with the untouched list.
    const std::vector<std::string> reload = bindings.Inputs(action::Reload);
    for (SDL_Scancode code : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_TAB, SDL_SCANCODE_BACKSPACE,
                              SDL_SCANCODE_1, SDL_SCANCODE_ESCAPE}) {
        // Each pass needs a new wait, because a refused key ends it just as Escape does.
        ASSERT_TRUE(bindings.StartCapture(std::string(action::Reload)));
        Key(code);
        EXPECT_FALSE(bindings.Capturing()) << SDL_GetScancodeName(code) << " ended the wait";
        EXPECT_EQ(bindings.Inputs(action::Reload), reload) << SDL_GetScancodeName(code) << " is not taken";
    }
    EXPECT_EQ(clicks["Back"], 2) << "the Escape that cancelled went no further";
    ASSERT_TRUE(bindings.StartCapture(std::string(action::Reload)));
    PadButton(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(bindings.Capturing()) << "Start cancels too";
    EXPECT_EQ(bindings.Inputs(action::Reload), reload);
}

}  // namespace
}  // namespace sl::test
