/*
 * Answers the result screen's questions about the level and passes its requests on to the ads, the
 * analytics and the store page. The getters go from the manager or the HUD down to a label, the
 * player or the weapon roster, and a null on the way ends in a neutral value such as 0 or empty
 * text, so the screen needs no checks of its own. Nothing is cached: each call reads the level as
 * it is at that moment.
 */
#include "mission/MissionCompletedLinks.h"

#include <cstdint>

#include "ads/_AdsManager.h"
#include "mission/CapturePoint.h"
#include "mission/DiffuseBomb.h"
#include "mission/GameMenu.h"
#include "mission/MissionCatalogue.h"
#include "mission/MissionManager.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/GameSettings.h"
#include "platform/Services.h"
#include "platform/ShooterKit.h"
#include "platform/StorePages.h"
#include "platform/UrlOpener.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl::links {

namespace {

ShooterPlayer* ShooterOf(const MissionManager* manager)
{
    return manager && manager->player ? manager->player->GetComponent<ShooterPlayer>() : nullptr;
}

// Inactive objects have to count: an objective that is done is switched off by the time the
// mission completes, and would otherwise earn nothing.
template <class T>
int CountUnder(const GameObject* mission)
{
    return mission ? static_cast<int>(mission->GetComponentsInChildren<T>(true).size()) : 0;
}

}  // namespace

float PlayerHitPoints(const MissionManager* manager)
{
    const ShooterPlayer* shooter = ShooterOf(manager);
    return shooter ? shooter->hitPoints : 0.0f;
}

std::string ClockText(const MissionManager* manager)
{
    return manager && manager->time ? manager->time->text : std::string();
}

std::string FailureReason(const MissionManager* manager)
{
    // Death is tested before the clock, so a player killed as the clock reads "0:00" is told what
    // killed them. The limit of 1 matches the winning rule, which asks for more than 1.
    if (const ShooterPlayer* shooter = ShooterOf(manager); shooter && shooter->hitPoints <= 1.0f) {
        switch (shooter->lastDamage) {
        case DamageCause::Soldier: return "KILLED BY A SOLDIER";
        case DamageCause::Grenade: return "KILLED BY A GRENADE";
        case DamageCause::Fall: return "KILLED BY A FALL";
        case DamageCause::None: return "YOU WERE KILLED";
        }
    }
    if (ClockText(manager) == "0:00") return "TIME RAN OUT";
    return "";
}

int PlayerHealth(const GameMenu* hud) { return hud ? hud->PlayerHealth().value_or(0) : 0; }

GameObject* MissionContent(const MissionManager* manager, int missionId)
{
    return manager ? NumberedChild(&manager->Object(), "Mission", missionId) : nullptr;
}

int SoldierCount(const GameObject* mission) { return CountUnder<EnemySoldier>(mission); }
int BombCount(const GameObject* mission) { return CountUnder<DiffuseBomb>(mission); }
int CapturePointCount(const GameObject* mission) { return CountUnder<CapturePoint>(mission); }

void SetGrenadeReserve(const GameMenu* hud, int grenades)
{
    WeaponRoster* roster = hud ? hud->weapons : nullptr;
    if (WeaponSlot* slot = roster ? roster->Slot(kGrenadeWeapon) : nullptr) slot->reserveAmmo = grenades;
}

void ShowInterstitial(World& world) { _AdsManager::ShowInterstitial(world); }
void SendMissionCompleted(World& world, int missionId)
{
    if (Analytics* analytics = world.GetServices().analytics)
        analytics->CustomEvent("MissionCompleted", {{"Mission", AnalyticsValue{std::int64_t{missionId}}}});
}

void OpenOwnProductPage(World& world, std::function<void(bool opened)> done)
{
    const Services& services = world.GetServices();
    if (services.urlOpener && services.settings) {
        services.urlOpener->OpenUrlThen(OwnProductPageAddress(*services.settings), std::move(done));
    } else if (done) {
        // With nothing to open the page, the caller is told it opened, so the profile is still
        // marked as rated.
        done(true);
    }
}

}  // namespace sl::links
