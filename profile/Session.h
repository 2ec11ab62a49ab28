#pragma once

#include <optional>
#include <string>

#include "ads/AdRewardList.h"

namespace sl {

class Component;
class GameObject;
struct Services;

// What the game keeps from one scene to the next for as long as the program runs, and
// forgets at exit: the screens' entry flags, the result screen's flag and counter, the
// mission's headshot count and image, the rewarded-video handlers, the promotion loaders'
// loaded flags and the in-game promotion's picture number. app/ keeps one for the run and
// hands it to the world's services; every test fixture starts from a fresh one.
struct Session {
    // A screen handed over to with its flag raised fades in once and lowers it.
    struct Screen {
        bool isFadeIn = false;
    };
    struct MainMenu : Screen {
        bool mainMenuToRewardsMenu = false;  // the daily rewards were opened from the main menu
    };
    struct InventoryMenu : Screen {
        std::optional<std::string> inventoryId;  // the tab the next visit opens on; none: as it was
        int weaponId = 0;                        // the weapon the shop shows on its next visit
    };
    struct MissionCompleted {
        bool returnFromMissionComplete = false;  // "CONTINUE": the main menu goes on to the missions
        int rateUsCounter = 0;
    };
    struct MissionManager {
        int headshotCounter = 0;
        GameObject* headshotImage = nullptr;  // the level's picture; cleared when its level goes
    };
    struct Promotion {
        bool bannersLoaded = false;
        bool iconsLoaded = false;
        bool interstitialsLoaded = false;
        bool nativesLoaded = false;
        int interstitialId = 0;  // the in-game promotion's last picture, shared by every scene's copy
    };

    MainMenu mainMenu;
    Screen missionsMenu;
    InventoryMenu inventoryMenu;
    Screen weaponsMenu;
    Screen settingsMenu;
    MissionCompleted missionCompleted;
    MissionManager missionManager;
    AdRewardList RewardedVideoReward;  // paid, in order, when a rewarded video pays
    Promotion promotion;
};

// The run's session, from the world's services; a world wired without one is a wiring
// fault and stops the program with a message.
Session& SessionOf(const Services& services);
Session& SessionOf(const Component& component);

}  // namespace sl
