/*
 * Fills in the player's name, gold and rank on entry and sends each button to its screen or store
 * page through the route table. The settings, store and loadout exits flatten the animated
 * elements first, so entry begins by restoring them. Before handing over, some exits also leave a
 * note in the session, such as the inventory tab to open or that the rewards were opened from
 * here. When the session says a mission has just been completed, entry goes straight on to the
 * missions menu.
 */
#include "menus/_MainMenu.h"

#include <algorithm>
#include <array>
#include <string>

#include "menus/InventoryMenu.h"
#include "menus/MissionsMenu.h"
#include "mission/MissionCompleted.h"
#include "menus/SettingsMenu.h"
#include "mission/RankLadder.h"
#include "platform/GameObject.h"
#include "platform/GameSettings.h"
#include "platform/Services.h"
#include "platform/StorePages.h"
#include "platform/UrlOpener.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"

namespace sl {
namespace {

using enum MenuScreen::How;

constexpr std::array<ButtonRoute<_MainMenu>, 7> kRoutes{{
    {"Play", Fade, &_MainMenu::OnPlay},
    {"Settings", Fade, &_MainMenu::OnSettings},
    {"Store", Fade, &_MainMenu::OnStore},
    {"Loadout", FadeAndInterstitial, &_MainMenu::OnLoadout},
    {"Rewards", AtOnce, &_MainMenu::OnRewardsButton},
    {"Rate", AtOnce, &_MainMenu::OnRate},
    {"More", AtOnce, &_MainMenu::OnMore},
}};

// Opens the store page the build's settings give, when the platform can open addresses.
void OpenPage(const Services& services, std::string (*address)(const GameSettings&))
{
    // The address function is called only after the settings are known to exist, because it takes
    // them by reference.
    if (services.settings && services.urlOpener) services.urlOpener->OpenUrl(address(*services.settings));
}

}  // namespace

void _MainMenu::OnEnter()
{
    StandUp();
    // Cleared on each entry, so it is true only after the "Rewards" button; calling `OnRewards`
    // directly leaves it false.
    SessionOf(*this).mainMenu.mainMenuToRewardsMenu = false;
    if (gold) gold->text = std::to_string(ProfileInt(Prefs(), keys::Gold));
    SetUserNameAndRank();
    if (SessionOf(*this).missionCompleted.returnFromMissionComplete) OnPlay();  // the missions menu clears it
}

std::optional<MenuScreen::Route> _MainMenu::RouteFor(std::string_view buttonName)
{
    return MatchRoute<_MainMenu>(kRoutes, buttonName, *this);
}

Sequence _MainMenu::AfterFadeIn()
{
    co_await Wait(0.1f);
    for (GameObject* element : firstAnimated) PlayDefaultClipOf(element);
    // The second group starts about 0.3 seconds after the fade-in: 0.1 before the first group and
    // 0.2 after it.
    co_await Wait(0.2f);
    for (GameObject* element : thenAnimated) PlayDefaultClipOf(element);
}

void _MainMenu::SetUserNameAndRank()
{
    if (userName) userName->text = ProfileString(Prefs(), keys::UserName);
    const int rank = ProfileInt(Prefs(), keys::UserRank);
    if (userRank) userRank->text = std::to_string(rank) + "/" + std::to_string(kTopRank);
    // The label above prints the stored rank as it is, while the badge and bar use this limited
    // value, so a rank outside the ladder still gives a picture name from 0 to `kTopRank` and a
    // fill from 0 to 1.
    const int shown = std::clamp(rank, 0, kTopRank);
    if (rankBadge) rankBadge->picture = GetWorld().GetResources().LoadPicture("UI/Ranks/Rank" + std::to_string(shown));
    // The cast keeps this from being a whole-number division: with a top rank of 15, rank 3 fills
    // 0.2 instead of 0.
    if (rankProgress) rankProgress->fillAmount = static_cast<float>(shown) / kTopRank;
    if (!nextRank) return;
    // Stays in place when no step starts from the held rank, as at the top of the ladder;
    // otherwise the first matching step replaces it.
    nextRank->text = "TOP RANK";
    for (const RankStep& step : kRankLadder) {
        if (step.rankHeld != rank) continue;
        nextRank->text =
            "WIN MISSION " + std::to_string(step.missionWon) + " FOR RANK " + std::to_string(step.rankAfter);
        break;
    }
}

void _MainMenu::OnPlay() { HandOver(missionMenu, &SessionOf(*this).missionsMenu.isFadeIn); }

void _MainMenu::OnSettings()
{
    Collapse();
    HandOver(settingsMenu, &SessionOf(*this).settingsMenu.isFadeIn);
}

void _MainMenu::OnStore()
{
    Collapse();
    // Store and Loadout open the same inventory screen, so the tab set here is what tells them
    // apart.
    SessionOf(*this).inventoryMenu.inventoryId = InventoryMenu::kGadgetsTab;
    HandOver(inventoryMenu, &SessionOf(*this).inventoryMenu.isFadeIn);
}

void _MainMenu::OnLoadout()
{
    Collapse();
    SessionOf(*this).inventoryMenu.inventoryId = InventoryMenu::kWeaponsTab;
    HandOver(inventoryMenu, &SessionOf(*this).inventoryMenu.isFadeIn);
}

void _MainMenu::OnRewardsButton()
{
    SessionOf(*this).mainMenu.mainMenuToRewardsMenu = true;
    OnRewards();
}

void _MainMenu::OnRewards() { HandOver(rewardsMenu); }

void _MainMenu::OnRate() { OpenPage(GetServices(), OwnProductPageAddress); }

void _MainMenu::OnMore() { OpenPage(GetServices(), DeveloperPageAddress); }

// Undoes a collapse: the elements were flattened on the way out and must show when the menu is back.
void _MainMenu::StandUp() { ScaleAnimated(1.0f); }

void _MainMenu::Collapse() { ScaleAnimated(0.0f); }

void _MainMenu::ScaleAnimated(float height)
{
    // Only the height varies: 0 flattens an element and 1 restores it, while the other two axes
    // are set to 1 both times. Empty slots are skipped.
    for (GameObject* element : firstAnimated)
        if (element) element->transform.SetLocalScale({1.0f, height, 1.0f});
    for (GameObject* element : thenAnimated)
        if (element) element->transform.SetLocalScale({1.0f, height, 1.0f});
}

}  // namespace sl
