/*
 * Lays out the controls page in three columns and hands its live parts to ControlsMenu. Each
 * action from the ControlBindings service becomes a row of name, key button and pad input, and the
 * row's pointers go into the screen's list. The third column stacks sliders and toggles, whose
 * components or captions are stored in named fields of the screen. Texts that depend on the
 * current bindings or values are left empty here.
 */
#include "content/ControlsPage.h"

#include "content/MenuWidgets.h"
#include "menus/ControlsMenu.h"
#include "platform/ControlBindings.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

using namespace menu_ui;

namespace {

constexpr float kRowStep = 78.0f;
constexpr float kFirstRow = 330.0f;
// Nine rows reach down to 330 - 8 * 78 = -294, which keeps them above the note at -400.
constexpr int kRowsPerColumn = 9;
constexpr float kColumns[] = {-600.0f, 0.0f, 600.0f};  // two of bindings, one of settings
constexpr float kFont = 30.0f;
const char* const kPlainButton = "UI/Buttons/WeaponButton";

// Reuses a RectLayout that is already there and adds one only if it is missing, so it can be
// called on an element whatever its helper has put on it.
GameObject& Sized(GameObject& object, Vec2 size)
{
    auto* layout = object.GetComponent<RectLayout>();
    if (!layout) layout = &object.AddComponent<RectLayout>();
    layout->size = size;
    return object;
}

Label& Text(GameObject& parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
            TextAlign align = TextAlign::Center)
{
    Label& label = AddLabel(parent, name, text, at);
    Sized(label.Object(), size);
    label.fontSize = kFont;
    label.alignment = align;
    return label;
}

// A button on the plain orange picture with a caption of its own.
Button& PlainButton(GameObject& parent, const std::string& name, ControlsMenu& screen, Vec2 at, Vec2 size,
                    Label** caption, const std::string& text = "")
{
    GameObject& object = Element(parent, name, at);
    AddImage(object, kPlainButton);
    Sized(object, size);
    Button& button = BindButton(object, screen);
    Label& label = Text(object, "Caption", text, {}, size);
    // Callers that will change the words later pass a place for the label; the "Defaults" button
    // has fixed words and passes null.
    if (caption) *caption = &label;
    return button;
}

}  // namespace

void BuildControls(GameObject& panel, GameObject& settingsPanel)
{
    auto& screen = panel.AddComponent<ControlsMenu>();
    screen.settingsMenu = &settingsPanel;
    GameObject& window = Element(panel, "Window");
    AddImage(window, "UI/Others/Panel");
    Sized(window, {1840, 1040});
    Text(window, "Title", "CONTROLS", {0, 450}, {800, 70}).fontSize = 56;
    // The headings use the offsets 40 and 240 of the key button and the pad box in the rows below,
    // so a change to one needs the other.
    Text(window, "KeysHeading", "KEYBOARD AND MOUSE", {kColumns[0] + 40, 395}, {300, 40}).fontSize = 24;
    Text(window, "PadHeading", "GAMEPAD", {kColumns[0] + 240, 395}, {140, 40}).fontSize = 24;
    Text(window, "KeysHeading2", "KEYBOARD AND MOUSE", {kColumns[1] + 40, 395}, {300, 40}).fontSize = 24;
    Text(window, "PadHeading2", "GAMEPAD", {kColumns[1] + 240, 395}, {140, 40}).fontSize = 24;

    // One row an action: its name, the button with its keys, the pad's input.
    if (const ControlBindings* bindings = panel.GetWorld().GetServices().controls) {
        // Without a bindings service the page has no rows, but the settings column and the buttons
        // are still built.
        int n = 0;
        for (const std::string& action : bindings->Actions()) {
            // Columns fill from top to bottom: action 10 has 10 / 9 = 1 and 10 % 9 = 1, so it
            // stands at x 0, y 252. More than 18 actions would run into the settings column.
            const float x = kColumns[n / kRowsPerColumn];
            const Vec2 at{x, kFirstRow - kRowStep * static_cast<float>(n % kRowsPerColumn)};
            ++n;
            ControlsMenu::Row row;
            row.action = action;
            // Cutting four characters off the button's name leaves an ending that the name label
            // and the pad element share with it. ButtonName must therefore give at least four
            // characters, or substr throws.
            Text(window, "Action" + ControlsMenu::ButtonName(action).substr(4), bindings->Caption(action),
                 at + Vec2{-200, 0}, {220, 60}, TextAlign::Right)
                .fontSize = 26;
            row.button =
                &PlainButton(window, ControlsMenu::ButtonName(action), screen, at + Vec2{40, 0}, {240, 60}, &row.keys);
            row.keys->fontSize = 26;
            GameObject& pad = Element(window, "Pad" + ControlsMenu::ButtonName(action).substr(4), at + Vec2{240, 0});
            Sized(pad, {140, 60});
            row.pad = &Text(pad, "Name", "", {}, {140, 60});
            row.pad->fontSize = 24;
            GameObject& glyph = Element(pad, "Glyph", {}, false);
            AddImage(glyph, "");
            Sized(glyph, {56, 56});
            row.glyph = glyph.GetComponent<Image>();
            // The row holds plain pointers to components owned by their game objects, so moving it
            // into the list leaves them valid.
            screen.rows.push_back(std::move(row));
        }
    }

    // The aim and view settings.
    const float x = kColumns[2];
    int line = 0;
    auto next = [&] { return Vec2{x, kFirstRow - kRowStep * static_cast<float>(line++)}; };
    auto slider = [&](const char* name, const char* caption) {
        const Vec2 at = next();
        // The caption ends clear of the pad column beside it, even at the largest text size.
        GameObject& object = Element(window, name, at + Vec2{110, 0});
        Sized(object, {180, 40});
        // Measured from the slider, the caption's box runs from 315 to 565 across the window,
        // while the pad boxes of the second column end at 310.
        Text(object, "Caption", caption, {-270, 0}, {250, 50}, TextAlign::Right).fontSize = 26;
        Text(object, "Value", "", {160, 0}, {100, 50}).fontSize = 26;
        return &object.AddComponent<Slider>();
    };
    screen.sensitivity = slider("LookSensitivity", "MOUSE SENSITIVITY");
    screen.adsSensitivity = slider("AdsSensitivity", "AIMING SENSITIVITY");
    screen.fieldOfView = slider("FieldOfView", "FIELD OF VIEW");
    screen.deadZone = slider("DeadZone", "STICK DEAD ZONE");
    screen.lookSpeed = slider("LookSpeed", "STICK LOOK SPEED");
    auto toggle = [&](const char* name, const char* caption, Label** shown) {
        const Vec2 at = next();
        Text(window, std::string(name) + "Caption", caption, at + Vec2{-120, 0}, {300, 50}, TextAlign::Right).fontSize =
            26;
        PlainButton(window, name, screen, at + Vec2{130, 0}, {180, 60}, shown);
    };
    toggle("InvertMouseY", "INVERT MOUSE Y", &screen.invertMouseY);
    toggle("InvertStickY", "INVERT STICK Y", &screen.invertStickY);
    toggle("AimMode", "AIM DOWN SIGHTS", &screen.aimMode);

    screen.note = &Text(window, "Note", "", {0, -400}, {1700, 50});
    screen.note->wrap = true;
    PlainButton(window, "Defaults", screen, {560, -460}, {260, 66}, nullptr, "DEFAULTS");
    AddButton(window, "Back", screen, {-760, -460});
}

}  // namespace sl
