#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace sl {

class GameObject;
class Label;

// The kill label is state: "count / target", read back by the HUD and the mission manager.
// The integer before the first blank; 0 when the text does not start with one.
int KillCount(std::string_view killLabel);
std::string KillLabelText(int killsDid, int killsTarget);

// The in-level HUD: the mission clock and the kill counter.
class GameMenu : public Component {
public:
    // Set by the scene.
    Label* time = nullptr;          // the mission clock, "m:ss"
    Label* kills = nullptr;         // "killsDid / killsTarget"
    GameObject* missions = nullptr; // the mission content objects (the mission manager's object)

    int minutes = 0;
    int seconds = 0;
    int killsTarget = 0;
    int killsDid = 0;

    // Sets the clock to the mission's length and starts it ticking every second.
    void MissionTime(int missionId);
    // One clock tick; at "0:00" the clock stops.
    void UpdateTime();
    // Bound to every soldier's death event.
    void UpdateKills();
    // Bound to the same event with the soldier's navigation marker: the marker goes at once,
    // the soldier's body (the first child of the marker's parent) 2.5 s later.
    void RemoveHudNavigation(GameObject& marker);
    Sequence HideEnemy(float waitTime, GameObject* enemy);

protected:
    void OnEnable() override;

private:
    void SetUp();
    GameObject* MissionContent(int missionId) const;
    int ActiveSoldiers() const;
    bool isSetUp_ = false;
    SequenceId clock_ = 0;
};

}  // namespace sl
