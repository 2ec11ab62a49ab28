/*
 * Holds the gadget panel's offers in one constant table and finds an entry by its button name or
 * by gadget and number. Callers get pointers into that table, which lasts for the whole run, so
 * they may keep them and must not free them.
 */
#include "menus/GadgetOffers.h"

#include <algorithm>
#include <array>

#include "profile/ProfileKeys.h"

namespace sl {
namespace {

using enum Gadget;

// clang-format off
constexpr std::array<GadgetOffer, kGadgetOfferCount> kOffers{{
    // entry button         gadget      key               n  video  price gain
    {0,      "Adrenaline1", Adrenaline, keys::Adrenaline, 1, true,  0,    1},
    {1,      "Adrenaline2", Adrenaline, keys::Adrenaline, 2, false, 450,  3},
    {2,      "Adrenaline3", Adrenaline, keys::Adrenaline, 3, false, 700,  5},
    {3,      "Grenade1",    Grenade,    keys::Grenade,    1, true,  0,    1},
    {4,      "Grenade2",    Grenade,    keys::Grenade,    2, false, 450,  3},
    {5,      "Grenade3",    Grenade,    keys::Grenade,    3, false, 700,  5},
}};
// clang-format on

const GadgetOffer* FindIf(auto matches)
{
    auto it = std::find_if(kOffers.begin(), kOffers.end(), matches);
    // The end iterator must not be dereferenced, so no match becomes nullptr.
    return it == kOffers.end() ? nullptr : &*it;
}

}  // namespace

std::span<const GadgetOffer> GadgetOffers() { return kOffers; }

const GadgetOffer* FindGadgetOffer(std::string_view buttonName)
{
    return FindIf([&](const GadgetOffer& offer) { return offer.button == buttonName; });
}

const GadgetOffer* FindGadgetOffer(Gadget gadget, int offerNumber)
{
    // Both fields are needed, as each gadget numbers its offers from 1: Grenade with 2 finds entry
    // 4, three grenades for 450 gold.
    return FindIf([&](const GadgetOffer& offer) { return offer.gadget == gadget && offer.offerNumber == offerNumber; });
}

}  // namespace sl
