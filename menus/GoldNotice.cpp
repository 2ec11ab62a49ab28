/*
 * Fills in and shows the notice, then hides it on either button's press. Show remembers the gadget
 * so that a later Answer knows which free offer to play.
 */
#include "menus/GoldNotice.h"

#include <string>

#include "menus/InventoryMenu.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace sl {

void GoldNotice::Show(int missingGold, std::optional<Gadget> gadget)
{
    // Without a store no gadget is kept, and the one test on `gadget_` then hides the free button
    // and centres the close button.
    gadget_ = store ? gadget : std::nullopt;
    if (missing) missing->text = "YOU NEED " + std::to_string(missingGold) + " MORE GOLD";
    if (freeOffer) freeOffer->SetActive(gadget_.has_value());
    // Half of 380 puts the close button at -190.
    if (closeButton) closeButton->transform.anchoredPosition.x = gadget_ ? -kButtonsApart / 2 : 0.0f;
    if (freeCaption && gadget_) freeCaption->text = *gadget_ == Gadget::Grenade ? "FREE GRENADE" : "FREE ADRENALINE";
    Object().SetActive(true);
}

void GoldNotice::Answer(std::string_view name)
{
    if (!Handles(name)) return;
    Object().SetActive(false);
    if (name != kFreeButton || !gadget_) return;
    // The store's own video offer, exactly as its "FREE" button plays it.
    if (*gadget_ == Gadget::Grenade) {
        store.Call(&InventoryMenu::OnGrenade, 1);
    } else {
        store.Call(&InventoryMenu::OnAdrenaline, 1);
    }
}

}  // namespace sl
