/*
 * Pins the weapon table to fixed values, so a changed price, title, caption or key shows up as a
 * failure. Weapons are addressed by numbers from 1 to 12, while the underlying sequence is indexed
 * from 0. The lookups by number are checked against literal rows, and the rules linking price,
 * caption and way of obtaining are checked across the whole table.
 */
#include "platform/WeaponTable.h"
#include "profile/ProfileKeys.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(WeaponTable, HoldsTwelveWeaponsInNumberOrder) {
    // Stops the test on a wrong size, since the loop below would otherwise index past the end.
    ASSERT_EQ(Weapons().size(), 12u);
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(Weapons()[n - 1].number, n);
}

TEST(WeaponTable, TitlesAreExactlyThoseShownToThePlayer) {
    const char* titles[] = {"M1911", "SHOTGUN", "MP5", "AK-47", "M4", "SNIPER",
                            "SW-36", "MP7", "AK-47 DEEP VENTURE", "SNIPER-AWP", "SAWEDOFF", "M4-BLOODSHED"};
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(WeaponTitle(n), titles[n - 1]) << n;
}

TEST(WeaponTable, RowsByNumber) {
    struct Case { int n, price, damage, mobility, range, accuracy, magazine; WeaponObtained obtained; };
    const Case cases[] = {
        {1, 0, 80, 90, 50, 75, 50, WeaponObtained::FirstWelcomeReward},
        {2, 3800, 100, 75, 30, 70, 40, WeaponObtained::Purchase},
        {3, 0, 65, 80, 75, 80, 70, WeaponObtained::SecondWelcomeReward},
        {6, 0, 100, 50, 100, 95, 50, WeaponObtained::RankReward},
        {9, 33800, 70, 65, 80, 85, 75, WeaponObtained::Purchase},
        {10, 40200, 100, 50, 100, 95, 50, WeaponObtained::Purchase},
        {12, 47800, 55, 75, 65, 75, 70, WeaponObtained::Purchase},
    };
    for (const Case& c : cases) {
        const WeaponInfo* w = FindWeapon(c.n);
        // The row is dereferenced below, so a missing weapon has to end the test here.
        ASSERT_NE(w, nullptr) << c.n;
        EXPECT_EQ(w->price, c.price) << c.n;
        EXPECT_EQ(w->damage, c.damage) << c.n;
        EXPECT_EQ(w->mobility, c.mobility) << c.n;
        EXPECT_EQ(w->range, c.range) << c.n;
        EXPECT_EQ(w->accuracy, c.accuracy) << c.n;
        EXPECT_EQ(w->magazine, c.magazine) << c.n;
        EXPECT_EQ(w->obtained, c.obtained) << c.n;
    }
}

TEST(WeaponTable, PricesOfTheWeaponsForSale) {
    // Indexed by number minus one; 0 marks a weapon that is not sold, so weapon 4 costs 17200 and
    // weapon 6 has no price.
    const int prices[] = {0, 3800, 0, 17200, 24500, 0, 0, 0, 33800, 40200, 0, 47800};
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(WeaponPrice(n), prices[n - 1]) << n;
        EXPECT_EQ(FindWeapon(n)->obtained == WeaponObtained::Purchase, prices[n - 1] > 0) << n;
    }
}

TEST(WeaponTable, RankRewardsCarryTheirCaptionOthersNone) {
    EXPECT_EQ(FindWeapon(6)->caption, "COLLECT AT RANK 3");
    EXPECT_EQ(FindWeapon(7)->caption, "COLLECT AT RANK 6");
    EXPECT_EQ(FindWeapon(8)->caption, "COLLECT AT RANK 12");
    EXPECT_EQ(FindWeapon(11)->caption, "COLLECT AT RANK 18");
    // Checked both ways: a rank reward without a caption fails, and so does a caption on any other
    // weapon.
    for (const WeaponInfo& w : Weapons())
        EXPECT_EQ(w.caption.empty(), w.obtained != WeaponObtained::RankReward) << w.number;
}

TEST(WeaponTable, OutOfRangeNumbersFindNothing) {
    // 0 and 13 sit just outside the valid range. A price of 0 alone does not reveal a bad number,
    // because weapon 1 gives 0 as well.
    for (int n : {-1, 0, 13, 100}) {
        EXPECT_EQ(FindWeapon(n), nullptr) << n;
        EXPECT_EQ(WeaponTitle(n), "") << n;
        EXPECT_EQ(WeaponPrice(n), 0) << n;
    }
}

TEST(WeaponTable, KeysAndResourcePaths) {
    EXPECT_EQ(WeaponKey(7), "Weapon7");
    EXPECT_EQ(WeaponKey(12), "Weapon12");
    EXPECT_EQ(WeaponPicturePath(4), "UI/Others/Weapon4");
    EXPECT_EQ(WeaponIconPath(10), "UI/Others/WeaponIcon10");
}

}  // namespace
}  // namespace sl
