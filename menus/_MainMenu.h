#pragma once

#include "menus/MenuScreen.h"
#include "profile/Session.h"

namespace sl {

class GameObject;
class Image;
class Label;

// The main menu: the player's name, rank and gold, and the doors to every other screen.
class _MainMenu : public MenuScreen {
public:
    // Elements of the panel the fade-in animates and the collapse flattens, in that order;
    // element 1 is left alone.
    static constexpr std::size_t kAnimatedElements[] = {0, 5, 2, 3, 4};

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
};

}  // namespace sl
