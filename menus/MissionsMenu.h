#pragma once

#include <array>
#include <string>

#include "menus/MenuScreen.h"
#include "menus/MissionList.h"
#include "profile/Session.h"
#include "platform/Math.h"

namespace sl {

class Button;
class GameObject;
class Image;
class Label;

// The missions menu: the campaign's 60 missions as a scrolling list, the selected mission's
// objective and weapon, and "Play".
class MissionsMenu : public MenuScreen {
public:
    static constexpr float kLoadDelay = 2.5f;

    // The parts of one mission button the menu shows and hides.
    struct MissionButton {
        std::array<GameObject*, 3> highlight{};  // shown and hidden together while the mission is selected
        GameObject* notWonMarker = nullptr;      // shown in the template, hidden once the mission is won
        GameObject* lock = nullptr;              // hidden in the template, shown while the mission is locked
    };

    Label* gold = nullptr;
    GameObject* missions = nullptr;
    Label* objective = nullptr;
    Label* grenades = nullptr;
    Label* injections = nullptr;
    Label* weaponTitle = nullptr;
    Image* weaponIcon = nullptr;
    Button* play = nullptr;
    GameObject* mainMenu = nullptr;
    GameObject* inventoryMenu = nullptr;
    // Missions 1 to 60, in the list's order.
    std::array<MissionButton, kMissionCount> missionButtons{};
    GameObject* content = nullptr;         // shown by the fade-in, hidden by the fade-out
    GameObject* fadeElement = nullptr;     // animated by the fade-in, flattened after the fade-out
    GameObject* loadingPanel = nullptr;    // shown once "Play" is clicked
    GameObject* notOwnedNotice = nullptr;  // beside the weapon icon: the mission's weapon is not owned

    void AdjustScrollValue(int missionId);
    void SetMissionsStates();
    void EnableSelectedMission(int missionId);
    std::string MissionObjective(int missionId) const;
    void SetWeaponDetail(int weaponId);
    void ResetWeaponForSpecificMission(int missionId);
    Sequence LoadNextScene();
    void OnLevel(int missionId);
    void OnPlay();
    void OnBack();
    void OnBuy();

protected:
    bool* FadeInFlag() override { return &SessionOf(*this).missionsMenu.isFadeIn; }
    void OnEnter() override;
    std::optional<Route> RouteFor(std::string_view buttonName) override;
    Sequence AfterFadeIn() override;
    void BeforeFadeOut() override;
    void AfterFadeOutWait() override;
    void Awake() override;

private:
    void ShowWeapon(int weaponId);
    // The weapon's title and icon, leaving the not-owned notice as it is.
    void ShowWeaponTitleAndIcon(int weaponId);
    void ShowNotOwnedNotice(bool shown);
    bool NoticeShown() const;

    Vec2 listStart_;  // the list's position in the template; every scroll is taken from it
};

}  // namespace sl
