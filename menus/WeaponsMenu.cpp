/*
 * Runs a shop that shows one weapon at a time. The arrows change `weaponId` and redraw through
 * `EnableSelectedWeapon`, which ends in `ToggleWeaponButton`; that reads the stored ownership and
 * sets up the purchase button. `Update` then takes the price tag's visibility as the sign that the
 * weapon can be bought. A purchase changes the stored gold and ownership at once, and only the
 * gold label takes its time to follow.
 */
#include "menus/WeaponsMenu.h"

#include <charconv>
#include <string>

#include "ads/_AdsManager.h"
#include "menus/GoldNotice.h"
#include "menus/InventoryMenu.h"
#include "mission/RankLadder.h"
#include "player/WeaponTable.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"

namespace sl {
namespace {

constexpr char kForSaleBackground[] = "UI/Buttons/WeaponButton";
constexpr char kOwnedBackground[] = "UI/Others/Footer3";

void ShowSpecification(Label* label, Image* bar, float value)
{
    // The text drops any fraction, while the bar takes a share of 100: a value of 80 reads "80"
    // and fills 0.8.
    if (label) label->text = std::to_string(static_cast<int>(value));
    if (bar) bar->fillAmount = value / 100.0f;
}

}  // namespace

void WeaponsMenu::OnEnter()
{
    if (gold) gold->text = std::to_string(ProfileInt(Prefs(), keys::Gold));
    // The weapon to open on comes from the inventory's session state, so it has to be set there
    // before this screen is entered.
    weaponId = SessionOf(*this).inventoryMenu.weaponId;
    EnableSelectedWeapon(weaponId);
}

void WeaponsMenu::Update()
{
    if (!purchase) return;
    auto* button = purchase->Object().GetComponent<Button>();
    // The tag is switched on only for a locked weapon with a price, so it doubles as the for-sale
    // flag.
    const bool forSale = priceTag && priceTag->ActiveSelf();
    if (button && button->interactable != forSale) button->interactable = forSale;
}

std::optional<MenuScreen::Route> WeaponsMenu::RouteFor(std::string_view buttonName)
{
    // The notice gets the first look at a press, so its own buttons are answered before the shop's
    // names are tried. The name is copied into the route because the view may not outlive this
    // call.
    if (goldNotice && GoldNotice::Handles(buttonName))
        return Route{How::AtOnce, [this, name = std::string(buttonName)] { goldNotice->Answer(name); }};
    using enum How;
    if (buttonName == "Back") return Route{FadeAndInterstitial, [this] { OnBack(); }};
    if (buttonName == "RightArrow" || buttonName == "LeftArrow")
        return Route{AtOnce, [this, name = std::string(buttonName)] { OnArrow(name, weaponId); }};
    if (buttonName == "Purchase") return Route{AtOnce, [this] { OnPurchase(weaponId); }};
    return std::nullopt;
}

void WeaponsMenu::EnableSelectedWeapon(int weapon)
{
    SetWeaponImage(weapon);
    const WeaponInfo* info = FindWeapon(weapon);
    if (weaponName) weaponName->text = std::string(WeaponTitle(weapon));
    // For an unknown number the title becomes empty, and the figures and bars keep what they last
    // showed.
    if (info) {
        SetWeaponSpecifications(static_cast<float>(info->damage), static_cast<float>(info->mobility),
                                static_cast<float>(info->range), static_cast<float>(info->accuracy),
                                static_cast<float>(info->magazine));
    }
    ToggleWeaponButton(weapon, WeaponPrice(weapon));
}

void WeaponsMenu::SetWeaponImage(int weapon)
{
    // Headless pictures have no size of their own, so there is nothing to resize to.
    if (weaponImage) weaponImage->picture = GetWorld().GetResources().LoadPicture(WeaponPicturePath(weapon));
}

void WeaponsMenu::SetWeaponSpecifications(float damage, float mobility, float range, float accuracy, float magazine)
{
    ShowSpecification(damageValue, damageBar, damage);
    ShowSpecification(mobilityValue, mobilityBar, mobility);
    ShowSpecification(rangeValue, rangeBar, range);
    ShowSpecification(accuracyValue, accuracyBar, accuracy);
    ShowSpecification(magazineValue, magazineBar, magazine);
}

void WeaponsMenu::ToggleWeaponButton(int weapon, int weaponPrice)
{
    PreferencesStore& prefs = Prefs();
    Label* caption = purchaseCaption;
    auto place = [&](bool besideTag) {
        if (priceTag) priceTag->SetActive(besideTag);
        if (caption) caption->Object().transform.anchoredPosition.x = besideTag ? kCaptionBesidePriceTag : 0.0f;
    };
    auto background = [&](const char* path) {
        if (purchase) purchase->picture = GetWorld().GetResources().LoadPicture(path);
    };

    const std::string owned = ProfileString(prefs, WeaponKey(weapon));
    if (owned == "Locked") {
        background(kForSaleBackground);
        // A locked weapon with a price shows the tag with the caption moved to 40 beside it; one
        // without a price hides the tag and centres the caption.
        place(weaponPrice != 0);
        if (weaponPrice != 0) {
            if (caption) caption->text = std::to_string(weaponPrice);
        } else if (const auto step = RankStepGiving(weapon); step && caption) {
            // The rank comes from the ladder, so this text follows a change made there.
            caption->text = "COLLECT AT RANK " + std::to_string(step->rankAfter);
        }
    }
    if (owned == "Unlocked") {
        background(kOwnedBackground);
        place(false);
        if (caption) caption->text = "ALREADY OWNED";
        // Showing an owned weapon is what equips it: browsing past one with the arrows is enough
        // to store its number.
        prefs.SetInt(keys::WeaponId, weapon);
    }
}

void WeaponsMenu::OnArrow(std::string_view button, int weapon)
{
    if (button == "RightArrow") {
        // The list wraps at both ends: right from the last weapon leads to 1, and left from 1
        // leads to the last.
        weaponId = weapon < kWeaponCount ? weapon + 1 : 1;
    } else if (button == "LeftArrow") {
        weaponId = weapon >= 2 ? weapon - 1 : kWeaponCount;
    } else {
        return;
    }
    EnableSelectedWeapon(weaponId);
}

void WeaponsMenu::OnPurchase(int weapon)
{
    const int price = WeaponPrice(weapon);
    PreferencesStore& prefs = Prefs();
    // The button's state lags a frame behind the arrows, so a click can land on a weapon not
    // for sale or already owned: neither may be bought.
    if (price == 0 || ProfileString(prefs, WeaponKey(weapon)) == "Unlocked") return;
    const int balance = ProfileInt(prefs, keys::Gold);
    if (balance < price) {
        // The notice is given the missing amount: with 3000 gold and a price of 3800 it gets 800.
        if (goldNotice) goldNotice->Show(price - balance);
        return;
    }
    prefs.SetInt(keys::Gold, balance - price);
    // Must be stored before the `ToggleWeaponButton` call below, which reads it back to show the
    // weapon as owned and equip it.
    prefs.SetString(WeaponKey(weapon), "Unlocked");
    StartSequence(UpdateGold(price));
    ToggleWeaponButton(weapon, price);
}

Sequence WeaponsMenu::UpdateGold(int valueToBeDeducted)
{
    // One gold a frame, so the label runs down towards the balance already stored.
    for (int left = valueToBeDeducted;; --left) {
        co_await Wait(0.0f);
        // The check follows the wait, so a deduction of 3 lowers the label on three frames and
        // ends on the fourth.
        if (left <= 0) co_return;
        if (!gold) continue;
        int shown = 0;
        const std::string& text = gold->text;
        // Each pass takes one from whatever number the label shows at that moment, and text that
        // doesn't start with a number is left alone.
        if (std::from_chars(text.data(), text.data() + text.size(), shown).ec == std::errc{})
            gold->text = std::to_string(shown - 1);
    }
}

void WeaponsMenu::OnBack()
{
    SessionOf(*this).inventoryMenu.inventoryId = InventoryMenu::kWeaponsTab;
    HandOver(inventoryMenu, &SessionOf(*this).inventoryMenu.isFadeIn);
}

}  // namespace sl
