/*
 * Sets up the chosen mission in the level, then watches every frame for its end. Setup places the
 * player and the soldiers and takes the number of active soldiers as the kill target; each update
 * reads kills and clock back from the HUD labels, opens the objectives once the target is met, and
 * shows the result screen on completion, death or time out. The mission object's children must be
 * the soldiers first and the objectives after them. The headshot count and image live in the
 * session, where the result screen finds the count.
 */
#include "mission/MissionManager.h"

#include "ads/_AdsManager.h"
#include "mission/GameMenu.h"
#include "mission/MissionCatalogue.h"
#include "mission/MissionClock.h"
#include "platform/Audio.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "profile/Session.h"

namespace sl {

namespace {

constexpr float kHealthCue = 70.0f;
constexpr float kDeathHitPoints = 1.0f;

}  // namespace

void MissionManager::OnEnable()
{
    if (isSetUp_) return;
    isSetUp_ = true;
    SetUp();
}

void MissionManager::OnDestroy()
{
    // The image goes with this level; the kit's hook must not reach it afterwards. Compared,
    // not read: the HUD may already be gone.
    GameObject*& headshotImage = SessionOf(*this).missionManager.headshotImage;
    if (headshotImage == levelHeadshotImage) headshotImage = nullptr;
}

void MissionManager::SetUp()
{
    const int missionId = ProfileInt(Prefs(), keys::MissionId);
    shooter_ = player ? player->GetComponent<ShooterPlayer>() : nullptr;
    healthSound_ = NamedSound("_Health");
    timeSound_ = NamedSound("_Time");
    objectiveSound_ = NamedSound("_CaptureObjective");

    LocatePlayer(missionId);
    activeMission = NumberedChild(&Object(), "Mission", missionId);
    LocateEnemySoldiers(missionId);
    // Order matters: the soldiers have their places by now, and ActiveSoldiers counts only active
    // ones, so a target taken before this could come out short.
    EnableEnemySoldiers();
    killsTarget = ActiveSoldiers();
    Session::MissionManager& session = SessionOf(*this).missionManager;
    session.headshotCounter = 0;
    session.headshotImage = levelHeadshotImage;
}

SoundSource* MissionManager::NamedSound(const char* name) const { return GetWorld().FindComponent<SoundSource>(name); }

void MissionManager::LocatePlayer(int missionId)
{
    GameObject* spawn = NumberedChild(spwanPoints, "SpawnPoint", missionId);
    GameObject* rig = player ? player->Parent() : nullptr;
    if (!spawn || !rig) return;
    rig->SetPosition(spawn->Position());
    rig->SetEulerAngles(spawn->EulerAngles());
}

void MissionManager::LocateEnemySoldiers(int missionId)
{
    if (!activeMission) return;
    const auto soldiers = activeMission->GetComponentsInChildren<EnemySoldier>(true);
    const auto groups = WaypointGroups(missionId);
    // The level is built to match the list; a soldier past its end keeps its place.
    for (std::size_t i = 0; i < soldiers.size() && i < groups.size(); ++i) {
        EnemySoldier* enemy = soldiers[i];
        GameObject* group = NumberedChild(wayPoints, "Group", groups[i]);
        if (!group) continue;
        enemy->patrolRoute = group;
        if (GameObject* first = group->FindChild("Waypoint1")) enemy->Object().SetPosition(first->Position());
    }
}

void MissionManager::EnableEnemySoldiers()
{
    if (!activeMission) return;
    for (EnemySoldier* soldier : activeMission->GetComponentsInChildren<EnemySoldier>(true))
        soldier->Object().SetActive(true);
}

int MissionManager::ActiveSoldiers() const
{
    return activeMission ? static_cast<int>(activeMission->GetComponentsInChildren<EnemySoldier>().size()) : 0;
}

void MissionManager::Update()
{
    // Comes first because it refreshes killsDid and opens the objectives in the same call, so
    // EndMission does not take unopened objectives for finished ones.
    EnableBombAndPointLocations();
    // A view into the label's own text, so nothing called before PlayCues returns may change the
    // label.
    const std::string_view clock = time ? std::string_view(time->text) : std::string_view();
    EndMission(clock);
    PlayCues(clock);
    GameObject* headshotImage = SessionOf(*this).missionManager.headshotImage;
    // The flag allows one hide at a time: a second headshot 0.3 seconds after the first keeps the
    // image up only for the 0.2 seconds or so that are left.
    if (headshotImage && headshotImage->ActiveSelf() && !isHeadshotImageReadyToHide) {
        isHeadshotImageReadyToHide = true;
        StartSequence(HideHeadshotImage(0.5f));
    }
}

// Won, dead or out of time; several in one frame still show the result once.
void MissionManager::EndMission(std::string_view clock)
{
    if (killsTarget == killsDid && MissionCompletionStatus()) ShowResult();

    // The result screen judges by the hit points itself, so a death in the same frame as the last
    // objective is still a loss, though completion is tested first.
    if (shooter_ && shooter_->hitPoints <= kDeathHitPoints) {
        player->SetActive(false);
        ShowResult();
    }

    if (IsClockOver(clock)) {
        if (timeSound_) timeSound_->Stop();
        ShowResult();
    }
}

// Low health and the last minute, each once a level.
void MissionManager::PlayCues(std::string_view clock)
{
    if (shooter_ && shooter_->hitPoints <= kHealthCue && !isHealthSoundPlayed) {
        isHealthSoundPlayed = true;
        if (healthSound_) healthSound_->Play();
    }

    if (IsLastMinute(clock) && !isTimeSoundPlayed) {
        isTimeSoundPlayed = true;
        if (timeSound_) timeSound_->Play();
    }
}

void MissionManager::ShowResult()
{
    // Every ending passes here; only the first one acts.
    if (!missionCompleted || ResultShown()) return;
    missionCompleted->SetActive(true);
    _AdsManager::ShowInterstitial(GetWorld());
}

bool MissionManager::ResultShown() const { return missionCompleted && missionCompleted->ActiveSelf(); }

void MissionManager::EnableBombAndPointLocations()
{
    killsDid = kills ? KillCount(kills->text) : 0;
    if (killsDid != killsTarget || !activeMission) return;
    const int k = ActiveSoldiers();
    // The start is only a lower bound: with 5 soldiers still active it is 4, with none it is 0.
    // The Zone test below is what picks out objectives.
    for (std::size_t i = static_cast<std::size_t>(k > 0 ? k - 1 : 0); i < activeMission->ChildCount(); ++i) {
        GameObject& objective = *activeMission->Child(i);
        if (objective.ActiveSelf()) continue;
        GameObject* zone = objective.FindChild("Zone");
        auto* box = zone ? zone->GetComponent<BoxCollider>() : nullptr;
        // This runs every frame once the target is met, so a finished objective stays off only
        // because its box is disabled.
        if (!box || !box->Enabled()) continue;
        objective.SetActive(true);
        if (notificationBar) notificationBar->SetActive(true);
        StartSequence(PlayNotificationSound(1.0f));
    }
}

bool MissionManager::MissionCompletionStatus() const
{
    // No such mission: nothing to do, so it ends at once, and counts as failed.
    if (!activeMission) return true;
    // Soldiers fill the first killsTarget places: with 6 soldiers and 2 bombs only children 6 and
    // 7 are looked at. An objective counts as done when inactive; with no objectives, the kills
    // alone finish the mission.
    for (std::size_t i = static_cast<std::size_t>(killsTarget); i < activeMission->ChildCount(); ++i)
        if (activeMission->Child(i)->ActiveSelf()) return false;
    return true;
}

Sequence MissionManager::HideHeadshotImage(float waitTime)
{
    co_await Wait(waitTime);
    // Read again after the wait, as the image may have been cleared or replaced meanwhile.
    if (GameObject* headshotImage = SessionOf(*this).missionManager.headshotImage) headshotImage->SetActive(false);
    isHeadshotImageReadyToHide = false;
}

Sequence MissionManager::PlayNotificationSound(float waitTime)
{
    co_await Wait(waitTime);
    const int pick = GetWorld().GetRandom().Range(1, 3);
    if (objectiveSound_)
        objectiveSound_->PlayOneShot(
            GetWorld().GetResources().LoadSound("Sounds/GamePlay/_CaptureObjective" + std::to_string(pick)));
}

void MissionManager::CountKillingHeadshot(Session& session)
{
    // The count goes up even without an image; hiding the image is left to Update, and the result
    // screen later pays by this counter.
    ++session.missionManager.headshotCounter;
    if (GameObject* headshotImage = session.missionManager.headshotImage) headshotImage->SetActive(true);
}

}  // namespace sl
