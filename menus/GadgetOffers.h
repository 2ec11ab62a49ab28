#pragma once

#include <span>
#include <string_view>

namespace sl {

enum class Gadget { Adrenaline, Grenade };

// One offer of the inventory's gadget panel.
struct GadgetOffer {
    int entry;                // position on the gadget panel, 0..5
    std::string_view button;  // the button's object name, "Adrenaline1" .. "Grenade3"
    Gadget gadget;
    std::string_view profileKey;  // "Adrenaline" or "Grenade"
    int offerNumber;              // the digit after the gadget's name in the button name
    bool rewardedVideo;           // paid with one rewarded video instead of gold
    int price;                    // gold; 0 for the video offers
    int gain;                     // gadgets added to the profile key
};

inline constexpr int kGadgetOfferCount = 6;

// All six offers, in panel order.
std::span<const GadgetOffer> GadgetOffers();

// The offer of the button with exactly this name (case and blanks count), or nullptr.
const GadgetOffer* FindGadgetOffer(std::string_view buttonName);

// Offer 1, 2 or 3 of a gadget (`OnAdrenaline(n)`, `OnGrenade(n)`), or nullptr for any other n.
const GadgetOffer* FindGadgetOffer(Gadget gadget, int offerNumber);

}  // namespace sl
