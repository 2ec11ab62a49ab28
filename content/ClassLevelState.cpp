/*
 * Puts static values of the menus, the mission, the ads and the promotions back to their starting
 * state in one call. Statics outlive the scenes that use them, so a new one needs its own line
 * here.
 */
#include "content/ClassLevelState.h"

#include "ads/_AdsManager.h"
#include "menus/InventoryMenu.h"
#include "menus/MissionsMenu.h"
#include "menus/SettingsMenu.h"
#include "menus/WeaponsMenu.h"
#include "menus/_MainMenu.h"
#include "mission/MissionCompleted.h"
#include "mission/MissionManager.h"
#include "promotion/PromotionLoader.h"
#include "promotion/_InGameAds.h"

namespace sl {

void ResetClassLevelState()
{
    _MainMenu::isFadeIn = false;
    _MainMenu::mainMenuToRewardsMenu = false;
    MissionsMenu::isFadeIn = false;
    InventoryMenu::isFadeIn = false;
    InventoryMenu::inventoryId.reset();
    InventoryMenu::weaponId = 0;
    WeaponsMenu::isFadeIn = false;
    SettingsMenu::isFadeIn = false;
    MissionCompleted::returnFromMissionComplete = false;
    MissionCompleted::rateUsCounter = 0;
    MissionManager::headshotCounter = 0;
    // Dropped as well as the count, so that no image from an earlier run stays referenced.
    MissionManager::headshotImage = nullptr;
    _AdsManager::RewardedVideoReward.Clear();
    ResetPromotionLoadedFlags();
    _InGameAds::interstitialId = 0;
}

}  // namespace sl
