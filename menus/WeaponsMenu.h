#pragma once

#include <string_view>

#include "menus/MenuScreen.h"
#include "profile/Session.h"

namespace sl {

class GameObject;
class GoldNotice;
class Image;
class Label;

// The weapons shop: one weapon at a time with its picture and specifications; buys it with gold
// when it is for sale, and equips it by showing it once it is owned.
class WeaponsMenu : public MenuScreen {
public:
    static constexpr float kCaptionBesidePriceTag = 40.0f;

    int weaponId = 0;
    Label* gold = nullptr;
    Label* weaponName = nullptr;
    Image* weaponImage = nullptr;
    Label* damageValue = nullptr;
    Label* mobilityValue = nullptr;
    Label* rangeValue = nullptr;
    Label* accuracyValue = nullptr;
    Label* magazineValue = nullptr;
    Image* damageBar = nullptr;
    Image* mobilityBar = nullptr;
    Image* rangeBar = nullptr;
    Image* accuracyBar = nullptr;
    Image* magazineBar = nullptr;
    Image* purchase = nullptr;
    GameObject* priceTag = nullptr;    // on the purchase button, shown only while a price is on offer
    Label* purchaseCaption = nullptr;  // on the purchase button; the shop places it beside the tag or centred
    GameObject* inventoryMenu = nullptr;
    GoldNotice* goldNotice = nullptr;  // says why a purchase bought nothing

    void EnableSelectedWeapon(int weapon);
    void SetWeaponImage(int weapon);
    void SetWeaponSpecifications(float damage, float mobility, float range, float accuracy, float magazine);
    void ToggleWeaponButton(int weapon, int weaponPrice);
    void OnArrow(std::string_view button, int weapon);
    void OnPurchase(int weapon);
    void OnBack();
    Sequence UpdateGold(int valueToBeDeducted);

protected:
    bool* FadeInFlag() override { return &SessionOf(*this).weaponsMenu.isFadeIn; }
    void OnEnter() override;
    void Update() override;
    std::optional<Route> RouteFor(std::string_view buttonName) override;
};

}  // namespace sl
