#pragma once

#include <optional>
#include <string>

#include "ads/_AdsManager.h"
#include "menus/GadgetOffers.h"
#include "menus/MenuScreen.h"
#include "profile/Session.h"
#include "platform/Ref.h"

namespace sl {

class GameObject;
class GoldNotice;
class Label;
class PreferencesStore;

// The inventory: a "Weapons" tab listing the twelve weapons (each opens the weapons shop) and a
// "Gadgets" tab selling adrenaline shots and grenades for gold or for a rewarded video.
class InventoryMenu : public MenuScreen {
public:
    static constexpr char kWeaponsTab[] = "Weapons";
    static constexpr char kGadgetsTab[] = "Gadgets";

    // Children of `inventoryItems`: the two tab buttons (caption first), then their panels.
    static constexpr std::size_t kWeaponsTabChild = 0;
    static constexpr std::size_t kGadgetsTabChild = 1;
    static constexpr std::size_t kWeaponListChild = 2;
    static constexpr std::size_t kGadgetPanelChild = 3;

    Label* gold = nullptr;
    GameObject* inventoryItems = nullptr;
    GameObject* mainMenu = nullptr;
    GameObject* weaponMenu = nullptr;
    GoldNotice* goldNotice = nullptr;  // says why a gold offer bought nothing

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
    void SelectTab(std::size_t tabChild, std::size_t panelChild, bool selected);
};

}  // namespace sl
