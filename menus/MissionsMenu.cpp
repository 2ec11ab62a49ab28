/*
 * Drives the mission list, the selected mission's details and the start of a mission. Entry work
 * and clicks on a level both go through EnableSelectedMission, which stores the selection and then
 * settles which weapon the mission is played with. The profile is the shared state: methods write
 * "MissionId" and "WeaponId" there and later steps read them back, so the order of calls matters.
 * Leaving goes through a faded hand-over, while "Play" loads the next scene after a delay.
 */
#include "menus/MissionsMenu.h"

#include <array>

#include "ads/_AdsManager.h"
#include "menus/InventoryMenu.h"
#include "menus/MissionList.h"
#include "mission/MissionCompleted.h"
#include "player/WeaponTable.h"
#include "menus/_MainMenu.h"
#include "mission/MissionCatalogue.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"

namespace sl {
namespace {

using enum MenuScreen::How;

// The "Level" row takes a number, so "Level1" to "Level60" reach OnLevel with the mission as
// argument; the other rows need the exact name.
constexpr std::array<ButtonRoute<MissionsMenu>, 4> kRoutes{{
    {"Level", AtOnce, nullptr, &MissionsMenu::OnLevel, 1, kMissionCount},
    {"Play", AtOnce, &MissionsMenu::OnPlay},
    {"Back", FadeAndInterstitial, &MissionsMenu::OnBack},
    {"Buy", Fade, &MissionsMenu::OnBuy},
}};

}  // namespace

void MissionsMenu::Awake()
{
    // Captured before any scrolling, since every later position is computed from it.
    if (missions) listStart_ = missions->transform.anchoredPosition;
}

void MissionsMenu::OnEnter()
{
    PreferencesStore& prefs = Prefs();
    const int preselected = PreselectedMission(ProfileInt(prefs, keys::UnlockedMissions));
    AdjustScrollValue(preselected);
    if (gold) gold->text = std::to_string(ProfileInt(prefs, keys::Gold));
    // Stored before the selection below, which falls back on this key when the mission is not
    // playable. With 0 unlocked missions, mission 1 is preselected but not playable, and the
    // fallback then finds 1.
    prefs.SetInt(keys::MissionId, preselected);
    SetMissionsStates();
    EnableSelectedMission(preselected);
    if (grenades) grenades->text = std::to_string(ProfileInt(prefs, keys::Grenade));
    if (injections) injections->text = std::to_string(ProfileInt(prefs, keys::Adrenaline));
    // Read only now, because selecting the mission may just have changed the stored weapon.
    SetWeaponDetail(ProfileInt(prefs, keys::WeaponId));
    SessionOf(*this).missionCompleted.returnFromMissionComplete = false;
}

std::optional<MenuScreen::Route> MissionsMenu::RouteFor(std::string_view buttonName)
{
    return MatchRoute<MissionsMenu>(kRoutes, buttonName, *this);
}

Sequence MissionsMenu::AfterFadeIn()
{
    co_await Wait(0.1f);
    SetShown(content, true);
    PlayDefaultClipOf(fadeElement);
}

void MissionsMenu::BeforeFadeOut() { SetShown(content, false); }

void MissionsMenu::AfterFadeOutWait()
{
    if (fadeElement) fadeElement->transform.SetLocalScale({0.0f, 1.0f, 1.0f});
}

void MissionsMenu::AdjustScrollValue(int missionId)
{
    if (!missions) return;
    // Mission 16 puts the list 646 units left of its start, since (16 - 10) / 3 is 2.
    missions->transform.anchoredPosition = {listStart_.x - static_cast<float>(sl::AdjustScrollValue(missionId)), 0.0f};
}

void MissionsMenu::SetMissionsStates()
{
    const int unlocked = ProfileInt(Prefs(), keys::UnlockedMissions);
    for (int mission = 1; mission <= kMissionCount; ++mission) {
        const MissionButton& button = missionButtons[static_cast<std::size_t>(mission - 1)];
        const MissionState state = MissionStateOf(mission, unlocked);
        // Each part is switched in one direction only; the open mission keeps both parts as they
        // are. With 61 unlocked, all sixty count as won.
        if (state == MissionState::Locked) SetShown(button.lock, true);
        if (state == MissionState::Won) SetShown(button.notWonMarker, false);
    }
}

void MissionsMenu::EnableSelectedMission(int missionId)
{
    for (int mission = 1; mission <= kMissionCount; ++mission) {
        const bool selected = mission == missionId;
        for (GameObject* part : missionButtons[static_cast<std::size_t>(mission - 1)].highlight)
            SetShown(part, selected);
    }
    if (objective) objective->text = MissionObjective(missionId);

    PreferencesStore& prefs = Prefs();
    const int unlocked = ProfileInt(prefs, keys::UnlockedMissions);
    const bool playable = IsMissionPlayable(missionId, unlocked);
    if (play) play->interactable = playable;
    // A locked mission still gets the highlight and the objective, but "Play" is disabled and the
    // stored mission stays, so the weapon below is chosen for the stored one.
    const int stored = SelectMission(missionId, unlocked, ProfileInt(prefs, keys::MissionId));
    prefs.SetInt(keys::MissionId, stored);
    ResetWeaponForSpecificMission(stored);
}

std::string MissionsMenu::MissionObjective(int missionId) const { return std::string(ObjectiveText(missionId)); }

void MissionsMenu::SetWeaponDetail(int weaponId)
{
    ShowWeaponTitleAndIcon(weaponId);
    // The stored mission has the last word: it may replace the title and icon just set, or hide
    // them behind the notice.
    ResetWeaponForSpecificMission(ProfileInt(Prefs(), keys::MissionId));
}

// Settles the weapon for a mission in three outcomes: the notice when a required weapon is
// missing, no change when a free mission keeps the stored weapon, otherwise the mission's weapon
// is stored if it differs and shown.
void MissionsMenu::ResetWeaponForSpecificMission(int missionId)
{
    PreferencesStore& prefs = Prefs();
    const OwnsWeapon owns = [&prefs](int weapon) { return ProfileString(prefs, WeaponKey(weapon)) == "Unlocked"; };
    if (RequiredWeaponMissing(missionId, owns)) {
        // "WeaponId" is left alone here, so the player's earlier choice survives selecting such a
        // mission.
        ShowNotOwnedNotice(true);
        return;
    }
    const int stored = ProfileInt(prefs, keys::WeaponId);
    const int weaponId = MissionWeaponId(missionId, stored, owns);
    const bool keepsStoredWeapon = RequiredWeapon(missionId) == kFreeWeapon && weaponId == stored;
    // A free mission that keeps the stored weapon changes nothing, unless the notice of an
    // earlier selection still hides the weapon: then the weapon the player will carry comes back.
    if (keepsStoredWeapon && !NoticeShown()) return;
    if (weaponId != stored) prefs.SetInt(keys::WeaponId, weaponId);
    ShowWeapon(weaponId);
}

// The notice's active flag doubles as the record that the last selection hid the weapon.
bool MissionsMenu::NoticeShown() const { return notOwnedNotice && notOwnedNotice->ActiveSelf(); }

void MissionsMenu::ShowWeapon(int weaponId)
{
    ShowWeaponTitleAndIcon(weaponId);
    ShowNotOwnedNotice(false);
}

void MissionsMenu::ShowWeaponTitleAndIcon(int weaponId)
{
    if (weaponTitle) weaponTitle->text = std::string(WeaponTitle(weaponId));
    if (weaponIcon) weaponIcon->picture = GetWorld().GetResources().LoadPicture(WeaponIconPath(weaponId));
}

void MissionsMenu::ShowNotOwnedNotice(bool shown)
{
    if (weaponTitle) weaponTitle->Object().SetActive(!shown);
    if (!weaponIcon) return;
    weaponIcon->Object().SetActive(!shown);
    SetShown(notOwnedNotice, shown);
}

void MissionsMenu::OnLevel(int missionId) { EnableSelectedMission(missionId); }

void MissionsMenu::OnPlay()
{
    SetShown(loadingPanel, true);
    // The loading panel is up before the wait starts, and it covers the whole delay until the
    // scene changes.
    StartSequence(LoadNextScene());
    _AdsManager::ShowInterstitial(GetWorld());
}

Sequence MissionsMenu::LoadNextScene()
{
    co_await Wait(kLoadDelay);
    GetWorld().LoadScene(GetWorld().SceneIndex() + 1);
}

void MissionsMenu::OnBack() { HandOver(mainMenu, &SessionOf(*this).mainMenu.isFadeIn); }

void MissionsMenu::OnBuy()
{
    // Set before the hand-over, because the inventory's entry work runs inside it.
    SessionOf(*this).inventoryMenu.inventoryId = InventoryMenu::kGadgetsTab;
    HandOver(inventoryMenu, &SessionOf(*this).inventoryMenu.isFadeIn);
}

}  // namespace sl
