/*
 * Holds the table of gadget offers to its exact contents and checks both ways of looking one up:
 * by button name, and by gadget with offer number. A name or number that matches no offer gives
 * null.
 */
#include "menus/GadgetOffers.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(GadgetOffers, ByButtonName)
{
    struct Case {
        const char* button;
        Gadget gadget;
        const char* key;
        int n;
        bool video;
        int price, gain;
    };
    const Case cases[] = {
        {"Adrenaline1", Gadget::Adrenaline, "Adrenaline", 1, true, 0, 1},
        {"Adrenaline2", Gadget::Adrenaline, "Adrenaline", 2, false, 450, 3},
        {"Adrenaline3", Gadget::Adrenaline, "Adrenaline", 3, false, 700, 5},
        {"Grenade1", Gadget::Grenade, "Grenade", 1, true, 0, 1},
        {"Grenade2", Gadget::Grenade, "Grenade", 2, false, 450, 3},
        {"Grenade3", Gadget::Grenade, "Grenade", 3, false, 700, 5},
    };
    // Entries are numbered from 0 in table order, so the cases above must stay in that order.
    int entry = 0;
    for (const Case& c : cases) {
        const GadgetOffer* offer = FindGadgetOffer(c.button);
        ASSERT_NE(offer, nullptr) << c.button;
        EXPECT_EQ(offer->entry, entry++) << c.button;
        EXPECT_EQ(offer->gadget, c.gadget) << c.button;
        EXPECT_EQ(offer->profileKey, c.key) << c.button;
        EXPECT_EQ(offer->offerNumber, c.n) << c.button;
        EXPECT_EQ(offer->rewardedVideo, c.video) << c.button;
        EXPECT_EQ(offer->price, c.price) << c.button;
        EXPECT_EQ(offer->gain, c.gain) << c.button;
        // Both lookups must return the same object, not just an equal one, since the pointers are
        // compared.
        EXPECT_EQ(FindGadgetOffer(c.gadget, c.n), offer) << c.button;
    }
    EXPECT_EQ(GadgetOffers().size(), 6u);
}

TEST(GadgetOffers, OnlyTheExactNameFindsAnOffer)
{
    // Letter case, an inner space and a trailing space each make a different name.
    for (const char* name : {"", "grenade2", "Grenade 2", "Grenade2 ", "Grenade4", "Adrenaline0", "Back"})
        EXPECT_EQ(FindGadgetOffer(name), nullptr) << '"' << name << '"';
    // Offer numbers run from 1 to 3, so 0 and 4 lie just outside.
    EXPECT_EQ(FindGadgetOffer(Gadget::Grenade, 0), nullptr);
    EXPECT_EQ(FindGadgetOffer(Gadget::Adrenaline, 4), nullptr);
}

}  // namespace
}  // namespace sl
