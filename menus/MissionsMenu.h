#pragma once

#include <string>

#include "menus/MenuScreen.h"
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
    // Child positions of a mission button, of this panel and of the weapon icon's parent.
    static constexpr std::size_t kHighlightChildren[] = {0, 1, 2};
    static constexpr std::size_t kNotWonMarkerChild = 4;
    static constexpr std::size_t kLockChild = 6;
    static constexpr std::size_t kContentChild = 0;
    static constexpr std::size_t kFadeElementChild = 2;
    static constexpr std::size_t kNotOwnedNoticeChild = 2;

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
    GameObject* NotOwnedNotice() const;
    bool NoticeShown() const;
    GameObject* LoadingPanel() const;

    Vec2 listStart_;  // the list's position in the template; every scroll is taken from it
};

}  // namespace sl
