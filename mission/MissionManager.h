#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace sl {

class GameObject;
class Label;
class ShooterPlayer;
class SoundSource;
struct Session;

// Turns the stored mission number into a running mission and watches it until it ends.
// Its object's children are the mission content objects, mission n at index n - 1: first
// the mission's soldiers, then its objectives.
class MissionManager : public Component {
public:
    // Set by the scene.
    GameObject* player = nullptr;       // the body inside the player rig; its parent is moved
    GameObject* spwanPoints = nullptr;  // spawn point n - 1 for mission n
    GameObject* wayPoints = nullptr;    // waypoint group g is child g - 1
    Label* time = nullptr;              // the HUD's clock
    Label* kills = nullptr;             // the HUD's kill counter
    GameObject* notificationBar = nullptr;
    GameObject* missionCompleted = nullptr;    // the result screen, hidden until the mission ends
    GameObject* levelHeadshotImage = nullptr;  // the HUD's headshot picture, for the session's `headshotImage`

    GameObject* activeMission = nullptr;
    int killsTarget = 0;
    int killsDid = 0;
    bool isHeadshotImageReadyToHide = false;
    bool isHealthSoundPlayed = false;
    bool isTimeSoundPlayed = false;

    void LocatePlayer(int missionId);
    void LocateEnemySoldiers(int missionId);
    void EnableEnemySoldiers();
    void EnableBombAndPointLocations();
    // True when none of the mission's objectives is left.
    bool MissionCompletionStatus() const;
    Sequence HideHeadshotImage(float waitTime);
    Sequence PlayNotificationSound(float waitTime);

    // The kit's hook for a killing headshot: counts it in the session and shows the picture.
    static void CountKillingHeadshot(Session& session);

    ShooterPlayer* Player() const { return shooter_; }
    bool ResultShown() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    void EndMission(std::string_view clock);
    void PlayCues(std::string_view clock);
    void ShowResult();
    int ActiveSoldiers() const;
    SoundSource* NamedSound(const char* name) const;

    bool isSetUp_ = false;
    ShooterPlayer* shooter_ = nullptr;
    SoundSource* healthSound_ = nullptr;
    SoundSource* timeSound_ = nullptr;
    SoundSource* objectiveSound_ = nullptr;
};

}  // namespace sl
