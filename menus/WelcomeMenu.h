#pragma once

#include <array>

#include "menus/MenuScreen.h"

namespace sl {

class Button;
class GameObject;
class InputField;

// The first screen of the menu scene: on the first run it asks for the player's name and hands
// out the two welcome weapons, one after the other; on every later start it passes on at once.
class WelcomeMenu : public MenuScreen {
public:
    static constexpr float kRewardClipTime = 0.5f;
    // The name field's limit, so a name fits the main menu's label; the field also drops
    // control characters.
    static constexpr int kNameLimit = 20;
    // What the empty name field asks for, by the way the player types.
    static constexpr char kTypePrompt[] = "Type your name";
    static constexpr char kTapPrompt[] = "Tap to type";

    GameObject* userInput = nullptr;
    InputField* inputField = nullptr;
    Button* submitButton = nullptr;
    GameObject* rewards = nullptr;  // holds the two reward cards
    // The cards in the order they are handed out: "Reward1", then the second.
    std::array<GameObject*, 2> rewardCards{};
    Button* claimButton = nullptr;
    GameObject* rewardMenu = nullptr;

    void OnSubmit();
    void OnCross();
    void UpdateUserName();
    Sequence ShowWelcomeReward(GameObject* reward);
    Sequence HideWelcomeReward(GameObject* reward);
    void ClaimReward();

protected:
    void OnEnter() override;
    void Update() override;
    std::optional<Route> RouteFor(std::string_view buttonName) override;
};

}  // namespace sl
