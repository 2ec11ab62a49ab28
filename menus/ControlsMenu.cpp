/*
 * Edits the control preferences and key bindings and draws the page from them. Sliders write
 * through handlers bound once in Awake, while buttons come in through RouteFor; both store the
 * change first and then redraw, so the widgets are never the source of a value. Settings are
 * redrawn on entry and after a change, but the bindings every frame, because a capture finishes
 * inside ControlBindings without calling this page.
 */
#include "menus/ControlsMenu.h"

#include <cmath>
#include <cstdio>

#include "menus/SettingsMenu.h"
#include "platform/ControlBindings.h"
#include "platform/ControlSettings.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {
namespace {

// Lists the inputs of one device only, told apart by the "Pad " prefix. Two keys read as "W / LEFT
// SHIFT", and an action with no input on that device reads "-".
std::string Joined(const std::vector<std::string>& inputs, bool pad)
{
    std::string out;
    for (const std::string& input : inputs) {
        if (input.starts_with("Pad ") != pad) continue;
        out += (out.empty() ? "" : " / ") + ControlsMenu::Shown(input);
    }
    return out.empty() ? "-" : out;
}

}  // namespace

std::string ControlsMenu::ButtonName(const std::string& action)
{
    // RouteFor compares pressed buttons with this result, so the scene's button must be named the
    // same way: "Switch Weapon" gives "BindSwitchWeapon". Two actions that differ only in blanks
    // would share a name, and the earlier row would answer.
    std::string name = "Bind";
    for (char c : action)
        if (c != ' ') name += c;
    return name;
}

std::string ControlsMenu::Shown(const std::string& input) { return InputCaption(input); }

std::string ControlsMenu::GlyphPath(const std::string& input) { return PadGlyphPath(input); }

ControlBindings* ControlsMenu::Bindings() const { return GetServices().controls; }

void ControlsMenu::Awake()
{
    // Gives a slider its limits and a handler that saves its value. The handler copies the key,
    // since the parameters are gone by the time the slider moves.
    auto store = [this](Slider* slider, const controls::Range& range) {
        if (!slider) return;
        slider->minValue = range.low;
        slider->maxValue = range.high;
        slider->onValueChanged.Bind([this, key = range.key](float value) {
            Prefs().SetFloat(key, value);
            ShowSettings();
        });
    };
    store(sensitivity, controls::Sensitivity);
    store(adsSensitivity, controls::AdsSensitivity);
    store(fieldOfView, controls::FieldOfView);
    store(deadZone, controls::StickDeadZone);
    store(lookSpeed, controls::LookSpeed);
}

void ControlsMenu::OnEnter()
{
    ShowSettings();
    ShowBindings();
}

void ControlsMenu::OnLeave()
{
    // Ends a pending wait, which could otherwise take a key pressed on a later screen as the new
    // binding.
    if (ControlBindings* bindings = Bindings()) bindings->CancelCapture();
}

void ControlsMenu::Update() { ShowBindings(); }

std::optional<MenuScreen::Route> ControlsMenu::RouteFor(std::string_view buttonName)
{
    if (buttonName == "Back") return Route{How::AtOnce, [this] { HandOver(settingsMenu); }};
    if (buttonName == "Defaults")
        return Route{How::AtOnce, [this] {
                         // Only the bindings depend on the service; the preferences below are
                         // reset even without it.
                         if (ControlBindings* bindings = Bindings()) bindings->RestoreDefaults();
                         // Writes each fallback as an explicit value instead of erasing the key. A
                         // new slider setting has to be added to this list as well as to Awake and
                         // ShowSettings.
                         for (const controls::Range* range :
                              {&controls::AdsSensitivity, &controls::FieldOfView, &controls::StickDeadZone,
                               &controls::LookSpeed, &controls::Sensitivity})
                             Prefs().SetFloat(range->key, range->fallback);
                         // These words must match the "off" words passed to Toggle below, or the
                         // next press would compare against something else.
                         Prefs().SetString(controls::InvertMouseY, "Off");
                         Prefs().SetString(controls::InvertStickY, "Off");
                         Prefs().SetString(controls::AimDownSights, "Hold");
                         ShowSettings();
                         ShowBindings();
                     }};
    if (buttonName == "InvertMouseY")
        return Route{How::AtOnce, [this] { Toggle(controls::InvertMouseY, "On", "Off"); }};
    if (buttonName == "InvertStickY")
        return Route{How::AtOnce, [this] { Toggle(controls::InvertStickY, "On", "Off"); }};
    if (buttonName == "AimMode")
        return Route{How::AtOnce, [this] { Toggle(controls::AimDownSights, "Toggle", "Hold"); }};
    // Row names begin with "Bind", so none of them can clash with the fixed names tested above.
    for (const Row& row : rows)
        if (ButtonName(row.action) == buttonName)
            return Route{How::AtOnce, [this, action = row.action] {
                             // Starting a capture changes nothing yet: the old inputs stay in the
                             // table while the row shows "..." and waits.
                             if (ControlBindings* bindings = Bindings()) bindings->StartCapture(action);
                             ShowBindings();
                         }};
    return std::nullopt;
}

void ControlsMenu::Toggle(const char* key, const char* on, const char* off)
{
    // A key not stored yet counts as off, as does any word other than `on`, so the first press
    // turns the setting on. For the aim mode "on" means "Toggle".
    const bool wasOn = Prefs().GetString(key, off) == on;
    Prefs().SetString(key, wasOn ? off : on);
    ShowSettings();
}

void ControlsMenu::ShowSettings()
{
    // Redraws all the settings, whichever one changed, so callers need not say what they touched.
    const PreferencesStore* prefs = &Prefs();
    const std::pair<Slider*, const controls::Range*> sliders[] = {
        {sensitivity, &controls::Sensitivity}, {adsSensitivity, &controls::AdsSensitivity},
        {fieldOfView, &controls::FieldOfView}, {deadZone, &controls::StickDeadZone},
        {lookSpeed, &controls::LookSpeed},
    };
    for (const auto& [slider, range] : sliders) {
        if (!slider) continue;
        const float value = controls::Read(prefs, *range);
        // Must not notify: the slider's handler calls ShowSettings, which would come straight back
        // here.
        slider->SetValueWithoutNotify(value);
        if (GameObject* shown = slider->Object().FindChild("Value"))
            if (auto* label = shown->GetComponent<Label>()) {
                char text[16];
                // Compares addresses, which works because the table above points at the range
                // constants themselves. The field of view is shown whole, as "75", and the others
                // with two decimals, as "0.50".
                if (range == &controls::FieldOfView)
                    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
                else
                    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
                label->text = text;
            }
    }
    if (invertMouseY) invertMouseY->text = controls::IsOn(prefs, controls::InvertMouseY) ? "ON" : "OFF";
    if (invertStickY) invertStickY->text = controls::IsOn(prefs, controls::InvertStickY) ? "ON" : "OFF";
    if (aimMode) aimMode->text = controls::AimToggles(prefs) ? "TOGGLE" : "HOLD";
}

void ControlsMenu::ShowBindings()
{
    const ControlBindings* bindings = Bindings();
    if (!bindings) return;
    // Holds the waiting action's name, or nothing when no capture is running; at most the rows of
    // that action show "...".
    const std::optional<std::string> waiting = bindings->Capturing();
    for (Row& row : rows) {
        const std::vector<std::string> inputs = bindings->Inputs(row.action);
        const bool mine = waiting && *waiting == row.action;
        // The mouse itself looks round; it is no input of the table.
        const std::string keys = row.action == "Look" ? "MOUSE" : Joined(inputs, false);
        if (row.keys) row.keys->text = mine ? "..." : keys;
        if (row.pad) row.pad->text = mine ? "..." : Joined(inputs, true);
        if (!row.glyph) continue;
        // The pad's first input as its picture, in place of its name.
        std::string path;
        // Keeps the first path that is not empty. Keys have no picture, and a pad input without
        // one is passed over for the next.
        for (const std::string& input : inputs)
            if (path.empty()) path = GlyphPath(input);
        const bool drawn = !mine && !path.empty();
        // This runs every frame, so the picture is loaded only when the path differs from the one
        // already shown.
        if (drawn && (!row.glyph->picture || row.glyph->picture->path != path))
            row.glyph->picture = GetWorld().GetResources().LoadPicture(path);
        row.glyph->Object().SetActive(drawn);
        // Comes after the text was set above, so the name returns by itself on the first frame
        // without a picture.
        if (row.pad && drawn) row.pad->text = "";
    }
    if (note) note->text = bindings->Note();
}

}  // namespace sl
