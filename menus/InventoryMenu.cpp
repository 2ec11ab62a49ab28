/*
 * Runs the inventory screen: its two tabs, the owned marks and counts, and the purchase of
 * gadgets. The profile in the preferences is the source of what is shown; a purchase writes there
 * first and the labels are then read back from it. The tab to open and the weapon chosen travel
 * between screens in the session. A gold offer is settled at once, while a video offer only
 * registers a reward that is paid when its handler is called.
 */
#include "menus/InventoryMenu.h"

#include <array>

#include "ads/_AdsManager.h"
#include "player/WeaponTable.h"
#include "menus/GoldNotice.h"
#include "menus/WeaponsMenu.h"
#include "menus/_MainMenu.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"

namespace sl {
namespace {

using enum MenuScreen::How;

// The closing pair of numbers bounds the number passed to the method: "Grenade2" becomes
// OnGrenade(2). The 1 to 3 here has to agree with the offer numbers in the gadget table.
constexpr std::array<ButtonRoute<InventoryMenu>, 6> kRoutes{{
    {"Weapons", AtOnce, &InventoryMenu::OnWeaponsTab},
    {"Gadgets", AtOnce, &InventoryMenu::OnGadgetsTab},
    {"Weapon", Fade, nullptr, &InventoryMenu::OnWeapon, 1, kWeaponCount},
    {"Back", Fade, &InventoryMenu::OnBack},
    {"Adrenaline", AtOnce, nullptr, &InventoryMenu::OnAdrenaline, 1, 3},
    {"Grenade", AtOnce, nullptr, &InventoryMenu::OnGrenade, 1, 3},
}};

constexpr char kSelectedTabPicture[] = "UI/Buttons/InventoryButton2";
constexpr char kOtherTabPicture[] = "UI/Buttons/InventoryButton1";
constexpr char kOwnedFooterPicture[] = "UI/Others/Footer3";
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

std::string_view GadgetKey(Gadget gadget) { return gadget == Gadget::Adrenaline ? keys::Adrenaline : keys::Grenade; }

}  // namespace

void InventoryMenu::OnEnter()
{
    if (gold) gold->text = std::to_string(ProfileInt(Prefs(), keys::Gold));
    EnableSelectedInventory(SessionOf(*this).inventoryMenu.inventoryId);
}

// Forgets the requested tab, so it applies to one visit only.
void InventoryMenu::OnLeave() { SessionOf(*this).inventoryMenu.inventoryId.reset(); }

std::optional<MenuScreen::Route> InventoryMenu::RouteFor(std::string_view buttonName)
{
    // Asked before the screen's own routes. The name is copied into a string because the view may
    // not outlive this call, while the action can run later.
    if (goldNotice && GoldNotice::Handles(buttonName))
        return Route{How::AtOnce, [this, name = std::string(buttonName)] { goldNotice->Answer(name); }};
    return MatchRoute<InventoryMenu>(kRoutes, buttonName, *this);
}

void InventoryMenu::EnableSelectedInventory(const std::optional<std::string>& tab)
{
    // An empty or unknown tab matches neither name, so the panels stay as they are.
    if (tab == kWeaponsTab || tab == kGadgetsTab) {
        const bool weapons = tab == kWeaponsTab;
        SelectTab(weaponsTab, weapons);
        SelectTab(gadgetsTab, !weapons);
    }
    SetInventoryDetails(tab);
}

void InventoryMenu::SelectTab(const Tab& tab, bool selected)
{
    if (tab.button)
        tab.button->picture = GetWorld().GetResources().LoadPicture(selected ? kSelectedTabPicture : kOtherTabPicture);
    if (tab.caption) tab.caption->color = selected ? kBlack : kWhite;
    SetShown(tab.panel, selected);
}

void InventoryMenu::SetInventoryDetails(const std::optional<std::string>& tab)
{
    // This only refreshes the contents and never switches the tab, which lets a purchase or a
    // reward call it to update the counts.
    if (!inventoryItems || !tab) return;
    if (*tab == kWeaponsTab) ShowOwnedWeapons();
    if (*tab == kGadgetsTab) ShowGadgetCounts();
}

// Owned weapons read "EQUIPPED" whether or not they are the one carried; the others keep the
// footer the scene gave them.
void InventoryMenu::ShowOwnedWeapons()
{
    for (std::size_t k = 0; k < weaponFooters.size(); ++k) {
        // Weapons are numbered from 1 and footers from 0, so footer 0 belongs to weapon 1.
        if (ProfileString(Prefs(), WeaponKey(static_cast<int>(k) + 1)) != "Unlocked") continue;
        const WeaponFooter& footer = weaponFooters[k];
        if (footer.background) footer.background->picture = GetWorld().GetResources().LoadPicture(kOwnedFooterPicture);
        SetShown(footer.notOwned, false);
        if (footer.text) footer.text->text = "EQUIPPED";
    }
}

void InventoryMenu::ShowGadgetCounts()
{
    // The offers of one gadget share a profile key, so all three of its labels show the same
    // count.
    for (const GadgetOffer& offer : GadgetOffers())
        if (Label* owned = ownedCounts[static_cast<std::size_t>(offer.entry)])
            owned->text = "OWNED " + std::to_string(ProfileInt(Prefs(), offer.profileKey));
}

void InventoryMenu::OnWeaponsTab() { EnableSelectedInventory(kWeaponsTab); }

void InventoryMenu::OnGadgetsTab() { EnableSelectedInventory(kGadgetsTab); }

void InventoryMenu::OnAdrenaline(int adrenalineId) { OnOffer(Gadget::Adrenaline, adrenalineId); }

void InventoryMenu::OnGrenade(int grenadeId) { OnOffer(Gadget::Grenade, grenadeId); }

void InventoryMenu::OnOffer(Gadget gadget, int offerNumber)
{
    const GadgetOffer* offer = FindGadgetOffer(gadget, offerNumber);
    if (!offer) return;
    if (offer->rewardedVideo) {
        // The reward is registered before the video is shown, so it is in place however soon the
        // video ends.
        _AdsManager::AddRewardedVideoReward(GetWorld(), VideoReward(gadget));
        _AdsManager::ShowRewardedVideo(GetWorld());
        return;
    }
    PreferencesStore& prefs = Prefs();
    const int balance = ProfileInt(prefs, keys::Gold);
    // A balance equal to the price is enough. With 300 gold and a price of 450 the notice is told
    // 150, and nothing has been written yet.
    if (balance < offer->price) {
        if (goldNotice) goldNotice->Show(offer->price - balance, gadget);
        return;
    }
    prefs.SetInt(keys::Gold, balance - offer->price);
    if (gold) gold->text = std::to_string(ProfileInt(prefs, keys::Gold));
    AddToProfileInt(prefs, offer->profileKey, offer->gain);
    SetInventoryDetails(kGadgetsTab);
}

// The handler outlives the screen: it keeps the profile itself, so a reward that arrives after
// the screen is gone is still paid, and only the label refresh needs the screen.
AdReward InventoryMenu::VideoReward(Gadget gadget)
{
    // Together with the receiver this tells the screen's two rewards apart: 0 for adrenaline, 1
    // for grenades.
    const int operation = static_cast<int>(gadget);
    PreferencesStore* prefs = &Prefs();
    Ref<InventoryMenu> screen(this);
    const void* receiver = this;
    World* world = &GetWorld();
    return AdReward{receiver, operation, [gadget, prefs, screen, receiver, operation, world] {
                        // The entry is named by receiver and operation alone, so its handler is
                        // left empty. It is taken off before paying, so it does not stay
                        // registered for a later video.
                        _AdsManager::RemoveRewardedVideoReward(*world, AdReward{receiver, operation, {}});
                        PayVideoReward(gadget, *prefs, screen);
                    }};
}

void InventoryMenu::PayVideoReward(Gadget gadget, PreferencesStore& prefs, Ref<InventoryMenu> screen)
{
    const std::string key(GadgetKey(gadget));
    // The amount is fixed here and not read from the offer table, whose video offers also give 1;
    // a change to one needs the same change in the other.
    AddToProfileInt(prefs, key, 1);
    screen.Call(&InventoryMenu::SetInventoryDetails, std::optional<std::string>(kGadgetsTab));
}

// Builds the reward and calls it on the spot, so it pays without a video and goes through the same
// removal and payment.
void InventoryMenu::GetAdrenalineReward() { VideoReward(Gadget::Adrenaline)(); }

void InventoryMenu::GetGrenadeReward() { VideoReward(Gadget::Grenade)(); }

void InventoryMenu::OnWeapon(int weapon)
{
    // Stored before the hand-over, which does not carry the weapon's number itself.
    SessionOf(*this).inventoryMenu.weaponId = weapon;
    HandOver(weaponMenu, &SessionOf(*this).weaponsMenu.isFadeIn);
}

void InventoryMenu::OnBack() { HandOver(mainMenu, &SessionOf(*this).mainMenu.isFadeIn); }

}  // namespace sl
