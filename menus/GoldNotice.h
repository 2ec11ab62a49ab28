#pragma once

#include <optional>
#include <string_view>

#include "menus/GadgetOffers.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace sl {

class GameObject;
class InventoryMenu;
class Label;

// Says why a purchase did nothing: the price is more than the gold held, by how much, and,
// for a gadget, offers the store's free one for watching a video. It sits on a panel over
// its screen, hidden until a purchase falls short; nothing is bought and the profile is untouched.
class GoldNotice : public Component {
public:
    static constexpr char kTitle[] = "NOT ENOUGH GOLD";
    static constexpr char kCloseButton[] = "NoticeClose";
    static constexpr char kFreeButton[] = "NoticeFree";

    static constexpr float kButtonsApart = 380.0f;  // the close and free buttons, side by side

    Label* missing = nullptr;           // how much more gold the purchase needs
    GameObject* closeButton = nullptr;  // centred when alone
    GameObject* freeOffer = nullptr;    // the free offer's button, shown for gadgets only
    Label* freeCaption = nullptr;
    Ref<InventoryMenu> store;  // where the free offer plays its video; none on the weapons shop

    // Shows the notice for a purchase `missingGold` short; a gadget purchase offers its free one.
    void Show(int missingGold, std::optional<Gadget> gadget = std::nullopt);
    // The notice's buttons are its screen's: the screen passes their presses on here.
    static bool Handles(std::string_view buttonName) { return buttonName == kCloseButton || buttonName == kFreeButton; }
    void Answer(std::string_view buttonName);

private:
    std::optional<Gadget> gadget_;
};

}  // namespace sl
