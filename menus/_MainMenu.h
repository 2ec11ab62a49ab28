#pragma once

#include <array>

#include "menus/MenuScreen.h"
#include "profile/Session.h"

namespace sl {

class GameObject;
class Image;
class Label;

// The main menu: the player's name, rank and gold, and the doors to every other screen.
class _MainMenu : public MenuScreen {
public:
    Label* userName = nullptr;
    Label* userRank = nullptr;
    Label* gold = nullptr;
    // What the rank label's "4/15" is: the rank's badge, the ladder climbed so far and the next step.
    Image* rankBadge = nullptr;
    Image* rankProgress = nullptr;
    Label* nextRank = nullptr;
    GameObject* settingsMenu = nullptr;
    GameObject* rewardsMenu = nullptr;
    GameObject* inventoryMenu = nullptr;
    GameObject* missionMenu = nullptr;
    // The elements the fade-in animates and the collapse flattens: the top bar and the play tile
    // open the fade-in, the store, loadout and options tiles follow. The backdrop is left alone.
    std::array<GameObject*, 2> firstAnimated{};
    std::array<GameObject*, 3> thenAnimated{};

    void SetUserNameAndRank();
    void OnPlay();
    void OnSettings();
    void OnStore();
    void OnLoadout();
    void OnRewards();
    // "Rewards": marks the daily rewards as opened from here, then `OnRewards`.
    void OnRewardsButton();
    void OnRate();
    void OnMore();

protected:
    bool* FadeInFlag() override { return &SessionOf(*this).mainMenu.isFadeIn; }
    void OnEnter() override;
    std::optional<Route> RouteFor(std::string_view buttonName) override;
    Sequence AfterFadeIn() override;

private:
    void Collapse();
    void StandUp();
    void ScaleAnimated(float height);
};

}  // namespace sl
