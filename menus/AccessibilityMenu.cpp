/*
 * Routes the page's buttons to changes of the accessibility settings and marks the choices in
 * force. A press copies the current settings, alters one field and gives the whole set to the
 * store; the ticks are then drawn from what the store holds. The page keeps no copy of its own.
 */
#include "menus/AccessibilityMenu.h"

#include "menus/SettingsMenu.h"
#include "platform/Accessibility.h"
#include "platform/GameObject.h"
#include "platform/Services.h"

namespace sl {
namespace {

void SetTick(GameObject* group, const std::string& button, bool shown)
{
    // A missing group, button or tick is passed over, so a scene may leave out a choice.
    GameObject* choice = group ? group->FindChild(button) : nullptr;
    if (GameObject* tick = choice ? choice->FindChild("Tick") : nullptr) tick->SetActive(shown);
}

}  // namespace

void AccessibilityMenu::OnEnter()
{
    StartSequence(FadeIn(0.0f));
    ShowTicks();
}

std::optional<MenuScreen::Route> AccessibilityMenu::RouteFor(std::string_view buttonName)
{
    // The names come from the same list that ShowTicks walks, so a size added there is both routed
    // and ticked: 125 answers to "Text125".
    for (int percent : AccessibilitySettings::kTextSizes)
        if (buttonName == TextSizeButton(percent)) return Route{How::AtOnce, [this, percent] { OnTextSize(percent); }};
    if (buttonName == "CaptionsOn") return Route{How::AtOnce, [this] { OnCaptions(true); }};
    if (buttonName == "CaptionsOff") return Route{How::AtOnce, [this] { OnCaptions(false); }};
    if (buttonName == "Back") return Route{How::Fade, [this] { OnBack(); }};
    return std::nullopt;
}

void AccessibilityMenu::OnTextSize(int percent)
{
    // Starts from the current settings because Change replaces the whole set; the captions choice
    // would otherwise be lost.
    AccessibilitySettings settings = Current();
    settings.textSize = percent;
    Change(settings);
}

void AccessibilityMenu::OnCaptions(bool on)
{
    AccessibilitySettings settings = Current();
    settings.soundCaptions = on;
    Change(settings);
}

void AccessibilityMenu::OnBack() { HandOver(settingsMenu, &SessionOf(*this).settingsMenu.isFadeIn); }

AccessibilitySettings AccessibilityMenu::Current() const
{
    const AccessibilityStore* store = GetServices().accessibility;
    // Without a store the page shows the defaults, and a press leaves them as they are.
    return store ? store->Current() : AccessibilitySettings{};
}

void AccessibilityMenu::Change(const AccessibilitySettings& settings)
{
    if (AccessibilityStore* store = GetServices().accessibility) store->Change(settings);
    ShowTicks();
}

void AccessibilityMenu::ShowTicks()
{
    const AccessibilitySettings settings = Current();
    // Visits every size, not just the chosen one, so the former tick goes out: at 125, "Text100"
    // and "Text150" are hidden.
    for (int percent : AccessibilitySettings::kTextSizes)
        SetTick(textSize, TextSizeButton(percent), percent == settings.textSize);
    SetTick(captions, "CaptionsOn", settings.soundCaptions);
    SetTick(captions, "CaptionsOff", !settings.soundCaptions);
}

}  // namespace sl
