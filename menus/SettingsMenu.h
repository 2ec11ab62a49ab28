#pragma once

#include <string_view>

#include "menus/MenuScreen.h"
#include "profile/Session.h"

namespace sl {

class GameObject;
class Slider;

// Graphics quality steps: the button and stored value, the platform's quality level, and the
// child of the quality element whose tick it shows.
struct QualityStep {
    std::string_view name;
    int level;
    std::size_t tickChild;
};

// The four steps in button order. "Ultra" is level 5: levels 0 and 4 are never chosen.
inline constexpr QualityStep kQualitySteps[] = {
    {"Low", 1, 0},
    {"Medium", 2, 1},
    {"High", 3, 2},
    {"Ultra", 5, 3},
};

const QualityStep* FindQualityStep(std::string_view name);

// The settings: music and sound volumes, aim sensitivity, auto-fire and graphics quality,
// each stored the moment it changes.
class SettingsMenu : public MenuScreen {
public:
    Slider* music = nullptr;
    Slider* sound = nullptr;
    Slider* sensitivity = nullptr;
    GameObject* autoFire = nullptr;         // "On", then "Off"; each button's first child is its tick
    GameObject* graphicsQuality = nullptr;  // "Low" .. "Ultra"; each button's first child is its tick
    GameObject* mainMenu = nullptr;
    GameObject* accessibilityMenu = nullptr;  // text size and captions, through "Accessibility"

    void SetDefaults();
    void OnAutoFire(GameObject& button);
    void OnGraphicsQuality(GameObject& button);
    void OnMusic(float value);
    void OnSound(float value);
    void OnSensitivty(float value);
    void OnCross();
    using MenuScreen::FadeOut;
    // This screen's fade-out always ends on the main menu.
    Sequence FadeOut(float waitTime);

protected:
    bool* FadeInFlag() override { return &SessionOf(*this).settingsMenu.isFadeIn; }
    void Awake() override;
    void OnEnter() override;
    std::optional<Route> RouteFor(std::string_view buttonName) override;
    Sequence AfterFadeIn() override;

private:
    void ShowAutoFireTick(std::string_view choice);
    void ShowOnlyQualityTick(std::size_t tickChild);
};

}  // namespace sl
