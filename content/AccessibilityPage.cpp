/*
 * Builds the accessibility panel under the canvas and links it both ways with the settings panel.
 * The AccessibilityMenu component comes before the buttons, because each button on the page is
 * bound to that screen as it is made. Once the rows exist, the screen is given pointers to them
 * and to the settings panel. Last, a button bound to SettingsMenu goes into the settings window,
 * and SettingsMenu receives the new panel.
 */
#include "content/AccessibilityPage.h"

#include <string>

#include "content/MenuWidgets.h"
#include "menus/AccessibilityMenu.h"
#include "menus/SettingsMenu.h"
#include "platform/Accessibility.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"

namespace sl {

using namespace menu_ui;

namespace {

constexpr Vec2 kChoiceSize{260, 76};

// A plain plate with its words on it as a label, so they follow the text size.
Button& WordButton(GameObject& parent, const std::string& name, const std::string& words, MenuScreen& screen, Vec2 at,
                   Vec2 size)
{
    GameObject& object = Element(parent, name, at);
    AddImage(object, "UI/Others/Footer1");
    object.AddComponent<RectLayout>().Pin(kCentre).size = size;
    Label& label = AddLabel(object, "Caption", words);
    label.fontSize = 36;
    label.face = TextFace::Display;
    // The label is 24 narrower and 12 lower than its plate, a margin of 12 at each side and 6
    // above and below: a 260 by 76 choice leaves 236 by 64 for the words.
    object.FindChild("Caption")->AddComponent<RectLayout>().Pin(kCentre).size = {size.x - 24, size.y - 12};
    return BindButton(object, screen);
}

void AddTick(Button& button)
{
    GameObject& tick = Element(button.Object(), "Tick", {0, 0}, false);
    AddImage(tick, "UI/Others/Tick");
    tick.AddComponent<RectLayout>().Pin({1.0f, 1.0f});
}

// One row: its caption on the left, its choices side by side.
GameObject& ChoiceRow(GameObject& window, const char* name, const char* caption, float y)
{
    // The row's origin is 120 right of the window's centre, and its caption and choices are placed
    // from there: the caption at -460 lands at -340 in the window.
    GameObject& row = Element(window, name, {120, y});
    row.AddComponent<RectLayout>().Pin(kCentre);
    Label& label = AddLabel(row, "Caption", caption, {-460, 0});
    label.fontSize = 44;
    row.FindChild("Caption")->AddComponent<RectLayout>().Pin(kCentre).size = {380, 60};
    return row;
}

}  // namespace

GameObject& BuildAccessibilityPage(GameObject& canvas, GameObject& settingsPanel, SettingsMenu& settings)
{
    GameObject& panel = canvas.CreateChild("AccessibilityMenu", false);
    panel.AddComponent<RectLayout>().Stretch().blocksClicks = true;
    AddImage(panel, "UI/Others/Background");
    auto& fades = panel.AddComponent<Animation>();
    fades.AddClip("FadeIn", 0.25f);
    // The clip takes its length from MenuScreen's own wait, so the two cannot drift apart when
    // that constant changes.
    fades.AddClip("FadeOut", MenuScreen::kFadeOutWait);
    auto& screen = panel.AddComponent<AccessibilityMenu>();

    GameObject& window = Element(panel, "Window");
    AddImage(window, "UI/Others/Panel");
    window.AddComponent<RectLayout>().Pin(kCentre).size = {1300, 860};
    Label& title = AddLabel(window, "Title", "ACCESSIBILITY", {0, 330});
    title.fontSize = 56;
    window.FindChild("Title")->AddComponent<RectLayout>().Pin(kCentre).size = {800, 80};

    GameObject& textSize = ChoiceRow(window, "TextSize", "TEXT SIZE", 150);
    float x = -150;
    for (int percent : AccessibilitySettings::kTextSizes) {
        // Button names come from AccessibilityMenu itself, so the page and the screen agree on
        // them for whatever sizes the list holds.
        AddTick(WordButton(textSize, AccessibilityMenu::TextSizeButton(percent), std::to_string(percent) + " %", screen,
                           {x, 0}, kChoiceSize));
        // A step of 290 is the 260 of a choice plus a gap of 30. The captions row below uses the
        // same places, -150 and 140.
        x += 290;
    }
    GameObject& captions = ChoiceRow(window, "Captions", "SOUND CAPTIONS", -30);
    AddTick(WordButton(captions, "CaptionsOn", "ON", screen, {-150, 0}, kChoiceSize));
    AddTick(WordButton(captions, "CaptionsOff", "OFF", screen, {140, 0}, kChoiceSize));
    Label& note =
        AddLabel(window, "Note", "Captions write on the screen the sounds that matter in a mission.", {0, -150});
    note.fontSize = 30;
    note.wrap = true;
    window.FindChild("Note")->AddComponent<RectLayout>().Pin(kCentre).size = {1000, 90};
    AddButton(window, "Back", screen, {0, -320}).Object().AddComponent<RectLayout>().Pin(kCentre);

    screen.textSize = &textSize;
    screen.captions = &captions;
    screen.settingsMenu = &settingsPanel;

    // The way in: after everything the settings window already holds.
    GameObject* settingsWindow = settingsPanel.FindChild("Window");
    // The settings panel must already have its "Window" child when this page is built.
    Button& open = WordButton(*settingsWindow, "Accessibility", "ACCESSIBILITY", settings, {-230, -330}, {380, 76});
    (void)open;
    settings.accessibilityMenu = &panel;
    return panel;
}

}  // namespace sl
