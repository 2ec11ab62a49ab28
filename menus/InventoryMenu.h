#pragma once

#include <array>
#include <optional>
#include <string>

#include "ads/_AdsManager.h"
#include "menus/GadgetOffers.h"
#include "menus/MenuScreen.h"
#include "player/WeaponTable.h"
#include "profile/Session.h"
#include "platform/Ref.h"

namespace sl {

class GameObject;
class GoldNotice;
class Image;
class Label;
class PreferencesStore;

// The inventory: a "Weapons" tab listing the twelve weapons (each opens the weapons shop) and a
// "Gadgets" tab selling adrenaline shots and grenades for gold or for a rewarded video.
class InventoryMenu : public MenuScreen {
public:
    static constexpr char kWeaponsTab[] = "Weapons";
    static constexpr char kGadgetsTab[] = "Gadgets";

    // A tab of `inventoryItems`: its button, the button's caption and the panel it shows.
    struct Tab {
        Image* button = nullptr;
        Label* caption = nullptr;
        GameObject* panel = nullptr;
    };
    // The footer of a weapon list entry: its background, the part hidden once the weapon is
    // owned, and its text.
    struct WeaponFooter {
        Image* background = nullptr;
        GameObject* notOwned = nullptr;
        Label* text = nullptr;
    };

    Label* gold = nullptr;
    GameObject* inventoryItems = nullptr;
    GameObject* mainMenu = nullptr;
    GameObject* weaponMenu = nullptr;
    GoldNotice* goldNotice = nullptr;  // says why a gold offer bought nothing
    Tab weaponsTab;
    Tab gadgetsTab;
    std::array<WeaponFooter, kWeaponCount> weaponFooters{};  // weapons 1 to 12
    // The count each offer of the gadget panel shows, by the offer's place on the panel.
    std::array<Label*, kGadgetOfferCount> ownedCounts{};

    void SetInventoryDetails(const std::optional<std::string>& tab);
    void EnableSelectedInventory(const std::optional<std::string>& tab);
    void OnAdrenaline(int adrenalineId);
    void OnGrenade(int grenadeId);
    void GetAdrenalineReward();
    void GetGrenadeReward();
    void OnWeapon(int weaponId);
    void OnBack();
    void OnWeaponsTab();
    void OnGadgetsTab();

protected:
    bool* FadeInFlag() override { return &SessionOf(*this).inventoryMenu.isFadeIn; }
    void OnEnter() override;
    void OnLeave() override;
    std::optional<Route> RouteFor(std::string_view buttonName) override;

private:
    AdReward VideoReward(Gadget gadget);
    static void PayVideoReward(Gadget gadget, PreferencesStore& prefs, Ref<InventoryMenu> screen);
    void ShowOwnedWeapons();
    void ShowGadgetCounts();
    void OnOffer(Gadget gadget, int offerNumber);
    void SelectTab(const Tab& tab, bool selected);
};

}  // namespace sl
