#pragma once

#include <array>

#include "menus/MenuScreen.h"
#include "menus/RewardSchedule.h"
#include "platform/Math.h"

namespace sl {

class Button;
class GameObject;

// The daily rewards: one reward per calendar day on which the game starts, in a cycle of seven.
// Entered on every start of the menu scene, so its day bookkeeping runs even when it passes on.
class RewardsMenu : public MenuScreen {
public:
    Button* back = nullptr;
    GameObject* rewardContainer = nullptr;
    // Days 1 to 7. Each card has its own image, the highlight shown while its reward can be
    // claimed and the mark shown once it is received.
    std::array<GameObject*, kRewardCycleDays> rewards{};
    std::array<GameObject*, kRewardCycleDays> highlights{};
    std::array<GameObject*, kRewardCycleDays> receivedMarks{};
    Button* claim = nullptr;
    GameObject* mainMenu = nullptr;

    int GetCurrentDate() const;
    void EnableDailyReward();
    void CheckIfDayPassed();
    // Brings card `offset` (0 for day 1) into view.
    void UpdateRewardPlacement(int offset);
    void OnClaim();
    void OnBack();
    void AddRewardsToUserAccount(int rewardId);
    void OnClaimButton();

protected:
    void Awake() override;
    void OnEnter() override;
    std::optional<Route> RouteFor(std::string_view buttonName) override;

private:
    DailyRewardState LoadState() const;
    void SaveDay(const DailyRewardState& state);
    GameObject* Highlight(int day) const;
    GameObject* ReceivedMark(int day) const;
    void SetCardImage(int day, bool enabled);

    // The strip's position in the template. Placements are taken from it, not from where the last
    // visit left the strip, so visits within one stay in the menu scene don't push it further.
    Vec2 stripStart_;
};

}  // namespace sl
