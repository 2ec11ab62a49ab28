/*
 * Shows the stored settings in the screen's controls and writes each change straight to the
 * preferences. Entering fills the controls from the store; after that, slider moves arrive through
 * the callbacks bound in `Awake`, while button presses arrive by name through `RouteFor`, which
 * picks the handler. Auto-fire and quality are stored as the pressed button's name, so the button
 * names, the stored values and the names in `kQualitySteps` have to stay the same words.
 */
#include "menus/SettingsMenu.h"

#include <string>

#include "menus/_MainMenu.h"
#include "platform/DisplayState.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/Services.h"
#include "profile/ProfileKeys.h"

namespace sl {

const QualityStep* FindQualityStep(std::string_view name)
{
    // The match is exact: "Ultra" gives the entry with level 5, "ultra" gives null. The pointer
    // leads into the constant table itself, which `ShowOnlyQualityTick` relies on.
    for (const QualityStep& step : kQualitySteps)
        if (step.name == name) return &step;
    return nullptr;
}

void SettingsMenu::Awake()
{
    if (music) music->onValueChanged.Bind(this, &SettingsMenu::OnMusic);
    if (sound) sound->onValueChanged.Bind(this, &SettingsMenu::OnSound);
    if (sensitivity) sensitivity->onValueChanged.Bind(this, &SettingsMenu::OnSensitivty);
}

void SettingsMenu::OnEnter() { SetDefaults(); }

std::optional<MenuScreen::Route> SettingsMenu::RouteFor(std::string_view buttonName)
{
    if (buttonName == "Cross") return Route{How::Fade, [this] { OnCross(); }};
    if (buttonName == "Accessibility" && accessibilityMenu)
        return Route{How::Fade, [this] { HandOver(accessibilityMenu); }};
    if (buttonName == "Controls" && controlsMenu) return Route{How::AtOnce, [this] { HandOver(controlsMenu); }};
    if (buttonName == "On" || buttonName == "Off") {
        GameObject* button = autoFire ? autoFire->FindChild(buttonName) : nullptr;
        // Without the container or the named child there is no button to pass to the handler, so
        // the press is left unrouted.
        if (!button) return std::nullopt;
        return Route{How::AtOnce, [this, button] { OnAutoFire(*button); }};
    }
    if (FindQualityStep(buttonName)) {
        GameObject* button = graphicsQuality ? graphicsQuality->FindChild(buttonName) : nullptr;
        if (!button) return std::nullopt;
        return Route{How::AtOnce, [this, button] { OnGraphicsQuality(*button); }};
    }
    return std::nullopt;
}

Sequence SettingsMenu::AfterFadeIn()
{
    co_await Wait(0.1f);
    PlayDefaultClipOf(window);
}

Sequence SettingsMenu::FadeOut(float waitTime) { return MenuScreen::FadeOut(waitTime, "Cross"); }

void SettingsMenu::SetDefaults()
{
    PreferencesStore& prefs = Prefs();
    // Shown without notice, so entering the screen stores nothing.
    if (music) music->SetValueWithoutNotify(ProfileFloat(prefs, keys::Music));
    if (sound) sound->SetValueWithoutNotify(ProfileFloat(prefs, keys::Sound));
    if (sensitivity) sensitivity->SetValueWithoutNotify(ProfileFloat(prefs, keys::Sensitivity));
    ShowAutoFireTick(ProfileString(prefs, keys::AutoFire));
    // A stored name that is not in the table changes neither the platform's quality level nor the
    // ticks.
    if (const QualityStep* step = FindQualityStep(ProfileString(prefs, keys::GraphicsQuality))) {
        if (DisplayState* display = GetServices().display) display->qualityLevel = step->level;
        ShowOnlyQualityTick(*step);
    }
}

void SettingsMenu::OnAutoFire(GameObject& button)
{
    SetShown(button.FindChild("Tick"), true);
    Prefs().SetString(keys::AutoFire, button.Name());
    ShowAutoFireTick(button.Name());
}

void SettingsMenu::OnGraphicsQuality(GameObject& button)
{
    SetShown(button.FindChild("Tick"), true);
    Prefs().SetString(keys::GraphicsQuality, button.Name());
    if (const QualityStep* step = FindQualityStep(button.Name())) {
        if (DisplayState* display = GetServices().display) display->qualityLevel = step->level;
        ShowOnlyQualityTick(*step);
    }
}

void SettingsMenu::OnMusic(float value) { Prefs().SetFloat(keys::Music, value); }

void SettingsMenu::OnSound(float value) { Prefs().SetFloat(keys::Sound, value); }

void SettingsMenu::OnSensitivty(float value) { Prefs().SetFloat(keys::Sensitivity, value); }

void SettingsMenu::OnCross() { HandOver(mainMenu, &SessionOf(*this).mainMenu.isFadeIn); }

void SettingsMenu::ShowAutoFireTick(std::string_view choice)
{
    // A text that is neither choice returns early; going on would turn both ticks off.
    if (!autoFire || (choice != "On" && choice != "Off")) return;
    SetShown(autoFireTicks[0], choice == "On");
    SetShown(autoFireTicks[1], choice == "Off");
}

void SettingsMenu::ShowOnlyQualityTick(const QualityStep& shown)
{
    // Compares addresses, not names, so `shown` must be an element of `kQualitySteps` itself: a
    // copy would match nothing and clear the whole row. Tick i belongs to step i, so "High" shows
    // tick 2 and hides 0, 1 and 3.
    for (std::size_t i = 0; i < qualityTicks.size(); ++i) SetShown(qualityTicks[i], &kQualitySteps[i] == &shown);
}

}  // namespace sl
