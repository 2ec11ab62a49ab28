#pragma once

#include <array>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace sl {

class Button;
class GameMenu;
class GameObject;
class Label;
class MissionManager;
class SoundSource;
enum class RewardRow;

// The mission result screen: a hidden panel of the mission level that the mission manager
// activates once when the mission ends. It decides win or loss itself, shows the banner,
// may offer the rate prompt, pays the gadget bonus, runs the rank check and counts the
// gold tally up into "Gold" before "Home" and "Continue" become usable.
class MissionCompleted : public Component {
public:
    // The session's `returnFromMissionComplete` is set by "Continue": the main menu opens the
    // missions menu at once, which clears it. Its `rateUsCounter` counts finished missions in
    // the cycle 1, 2, 1, 2, ...; the rate prompt is offered on 1.

    // Set by the scene template.
    GameMenu* gameMenu = nullptr;
    MissionManager* missionManager = nullptr;
    Label* kills = nullptr;
    Label* headshots = nullptr;
    Label* bombs = nullptr;
    Label* points = nullptr;
    Label* health = nullptr;
    Label* total = nullptr;
    Button* _home = nullptr;
    Button* _continue = nullptr;
    GameObject* rateUsPanel = nullptr;
    GameObject* levelUp = nullptr;
    Label* failureReason = nullptr;  // on the failure mark: why the mission was lost

    // The screen's panels and the parts it shows, also set by the scene template.
    GameObject* tallyBoard = nullptr;
    Label* title = nullptr;             // on the tally board's title bar
    GameObject* failureMark = nullptr;  // the board's last row, shown on a loss
    GameObject* bonusPanel = nullptr;
    Label* bonusText = nullptr;  // on the bonus card
    // The card's pictures of the bonus: 1..3 grenades, then 1..3 adrenaline shots.
    std::array<GameObject*, 6> bonusPictures{};
    GameObject* winPanel = nullptr;
    GameObject* losePanel = nullptr;
    // The level-up panel's parts, in the order they play.
    GameObject* levelUpBanner = nullptr;
    Label* oldRank = nullptr;
    Label* newRank = nullptr;
    GameObject* levelUpBurst = nullptr;
    GameObject* levelUpContinue = nullptr;

    // Filled by the screen itself.
    GameObject* activeMission = nullptr;

    std::string CompletionStatus(int missionId) const;
    Sequence DisableWinLosePanel();
    void MissionBonus(int missionId);

    Sequence KillsReward(int kills, int reward);
    Sequence HeadshotsReward(int headshots, int reward);
    Sequence BombsReward(int bombs, int reward);
    Sequence PointsReward(int points, int reward);
    Sequence HealthReward(int health, int reward);
    Sequence TotalReward(int reward);

    // The rank check: applies a due ladder step and yields the (still hidden) level-up
    // panel; nullptr, changing nothing, when no step is due.
    GameObject* LevelUp(int missionId);
    Sequence ShowLevelUp();

    // Bound to every button of the screen; acts on the button object's name.
    void OnButtonClick(GameObject& button);

protected:
    void OnEnable() override;

private:
    void GoOnAfterBanner();
    void FailureBoard();
    void ClaimBonus(GameObject& button);
    void AfterBonus(int missionId);
    void TallyStart();
    void FillRow(Label* label, RewardRow row, int count, int reward);
    void LoadMenuScene();
    void EnableLeaving();

    int MissionIdOf() const;
    bool AnyPictureShown(std::size_t first) const;
    void ShowPanel(GameObject* panel);
    SoundSource* NamedSource(std::string_view objectName) const;
    void PlaySource(std::string_view objectName);
    void PlayRandomClip(std::string_view objectName, std::string_view clipPath);

    bool opened_ = false;
};

}  // namespace sl
