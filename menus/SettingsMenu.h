#pragma once

#include <array>
#include <iterator>
#include <string_view>

#include "menus/MenuScreen.h"
#include "profile/Session.h"

namespace sl {

class GameObject;
class Slider;

// Graphics quality steps: the button and stored value, and the platform's quality level.
struct QualityStep {
    std::string_view name;
    int level;
};

// The four steps in button order. "Ultra" is level 5: levels 0 and 4 are never chosen.
inline constexpr QualityStep kQualitySteps[] = {
    {"Low", 1},
    {"Medium", 2},
    {"High", 3},
    {"Ultra", 5},
};

const QualityStep* FindQualityStep(std::string_view name);

// The settings: music and sound volumes, aim sensitivity, auto-fire and graphics quality,
// each stored the moment it changes.
class SettingsMenu : public MenuScreen {
public:
    Slider* music = nullptr;
    Slider* sound = nullptr;
    Slider* sensitivity = nullptr;
    GameObject* autoFire = nullptr;         // the buttons "On", then "Off"
    GameObject* graphicsQuality = nullptr;  // the buttons "Low" .. "Ultra"
    GameObject* window = nullptr;           // animated by the fade-in
    // Each choice button's tick mark: "On" and "Off", and the quality buttons in the order of `kQualitySteps`.
    std::array<GameObject*, 2> autoFireTicks{};
    std::array<GameObject*, std::size(kQualitySteps)> qualityTicks{};
    GameObject* mainMenu = nullptr;
    GameObject* accessibilityMenu = nullptr;  // text size and captions, through "Accessibility"
    GameObject* controlsMenu = nullptr;       // the keys, buttons, aim and view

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
    void ShowOnlyQualityTick(const QualityStep& shown);
};

}  // namespace sl
