/*
 * Pins the weapon table and the firing numbers derived from it. The first half checks the rows,
 * titles, prices, keys and picture paths by weapon number, and that the table agrees with the rank
 * ladder. The second half feeds the same numbers to WeaponBallistics and checks mostly relations,
 * such as a longer range or a shorter reload, so the exact formulas can be tuned while the order
 * promised by the shop's values holds. Weapon numbers run from 1 to 12, and both halves also probe
 * numbers outside that range.
 */
#include "player/WeaponTable.h"
#include "profile/ProfileKeys.h"

#include <gtest/gtest.h>
#include "mission/RankLadder.h"

namespace sl {
namespace {

TEST(WeaponTable, HoldsTwelveWeaponsInNumberOrder)
{
    // An assertion that stops the test, since the loop below indexes up to element 11.
    ASSERT_EQ(Weapons().size(), 12u);
    // Weapon n sits at index n - 1; a row inserted out of order would break this even if the
    // numbers stayed unique.
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(Weapons()[n - 1].number, n);
}

TEST(WeaponTable, TitlesAreExactlyThoseShownToThePlayer)
{
    const char* titles[] = {
        "M1911",      "SHOTGUN",  "MP5",         "AK-47", "M4", "SNIPER", "SW-36", "MP7", "AK-47 DEEP VENTURE",
        "SNIPER-AWP", "SAWEDOFF", "M4-BLOODSHED"};
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(WeaponTitle(n), titles[n - 1]) << n;
}

TEST(WeaponTable, RowsByNumber)
{
    struct Case {
        int n, price, damage, mobility, range, accuracy, magazine;
        WeaponObtained obtained;
    };
    // The rows cover each of the four ways of obtaining a weapon named here. Weapons 6 and 10
    // share their five values and differ in price and in how they are obtained.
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
        // Stops before the null pointer would be read below.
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

TEST(WeaponTable, PricesOfTheWeaponsForSale)
{
    const int prices[] = {0, 3800, 0, 17200, 24500, 0, 0, 0, 33800, 40200, 0, 47800};
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(WeaponPrice(n), prices[n - 1]) << n;
        // A price above zero and being for sale must go together in both directions: a free weapon
        // marked as a purchase fails here, and so does a priced reward.
        EXPECT_EQ(FindWeapon(n)->obtained == WeaponObtained::Purchase, prices[n - 1] > 0) << n;
    }
}

// The shop's rank captions are read from the ladder, so the table and the ladder must name the same weapons.
TEST(WeaponTable, RankRewardsAreTheWeaponsTheLadderGives)
{
    for (const WeaponInfo& w : Weapons())
        EXPECT_EQ(RankStepGiving(w.number).has_value(), w.obtained == WeaponObtained::RankReward) << w.number;
}

TEST(WeaponTable, OutOfRangeNumbersFindNothing)
{
    // 0 and 13 are the nearest misses on either side of 1 to 12. A price of 0 therefore does not
    // prove that a weapon exists, as rewards cost 0 too.
    for (int n : {-1, 0, 13, 100}) {
        EXPECT_EQ(FindWeapon(n), nullptr) << n;
        EXPECT_EQ(WeaponTitle(n), "") << n;
        EXPECT_EQ(WeaponPrice(n), 0) << n;
    }
}

TEST(WeaponTable, KeysAndResourcePaths)
{
    EXPECT_EQ(WeaponKey(7), "Weapon7");
    EXPECT_EQ(WeaponKey(12), "Weapon12");
    EXPECT_EQ(WeaponPicturePath(4), "UI/Others/Weapon4");
    EXPECT_EQ(WeaponIconPath(10), "UI/Others/WeaponIcon10");
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

TEST(WeaponBallistics, EachRowFiresAsItsKindAndItsFiveValuesSay)
{
    struct Case {
        int n;
        bool automatic;
        bool manyPellets;
        bool scoped;  // the scope narrows the cone to almost a line
    };
    const Case cases[] = {
        {1, false, false, false}, {2, false, true, false},  {3, true, false, false},  {4, true, false, false},
        {5, true, false, false},  {6, false, false, true},  {7, false, false, false}, {8, true, false, false},
        {9, true, false, false},  {10, false, false, true}, {11, false, true, false}, {12, true, false, false},
    };
    for (const Case& c : cases) {
        const Ballistics b = WeaponBallistics(c.n);
        EXPECT_EQ(b.automatic, c.automatic) << c.n;
        EXPECT_EQ(b.pellets > 1, c.manyPellets) << c.n;
        // Scoped means that aiming narrows the cone to less than a tenth of the hip value; the
        // other weapons must stay above that limit, so a general aiming bonus cannot pass for a
        // scope.
        EXPECT_EQ(b.scopedSpread < b.hipSpread * 0.1f, c.scoped) << c.n;
        EXPECT_GE(b.magazineSize, 1) << c.n;
        // A new weapon must carry at least one full magazine in reserve.
        EXPECT_GE(b.reserve, b.magazineSize) << c.n;
        EXPECT_GT(b.damagePerHit, 0.0f) << c.n;
        EXPECT_GT(b.range, 0.0f) << c.n;
        EXPECT_GT(b.reloadTime, 0.0f) << c.n;
        EXPECT_GT(b.fireInterval, 0.0f) << c.n;
    }
}

TEST(WeaponBallistics, TheShopsValuesMoveTheNumbersTheWayTheyPromise)
{
    // Weapons with the same row fire alike; the rest differ as their values do.
    const Ballistics m1911 = WeaponBallistics(1), sw36 = WeaponBallistics(7);
    EXPECT_EQ(m1911.damagePerHit, sw36.damagePerHit);
    EXPECT_EQ(m1911.magazineSize, sw36.magazineSize);
    const Ballistics sniper = WeaponBallistics(6), pistol = WeaponBallistics(1), ak = WeaponBallistics(4);
    const Ballistics mp5 = WeaponBallistics(3), shotgun = WeaponBallistics(2);
    EXPECT_GT(sniper.range, ak.range) << "Range";
    EXPECT_GT(ak.range, shotgun.range) << "Range";
    EXPECT_LT(pistol.reloadTime, sniper.reloadTime) << "Mobility: 90 against 50";
    EXPECT_GT(pistol.moveSpeedFactor, sniper.moveSpeedFactor) << "Mobility";
    EXPECT_LT(ak.hipSpread, mp5.hipSpread) << "Accuracy: 85 against 80";
    EXPECT_GT(ak.magazineSize, WeaponBallistics(5).magazineSize) << "Magazine: 75 against 70";
    // The shop's damage value, 100 against 80, describes a whole shot, so the pellets are
    // multiplied in before comparing.
    EXPECT_GT(shotgun.damagePerHit * shotgun.pellets, pistol.damagePerHit) << "Damage";
}

TEST(WeaponBallistics, NoWeaponIsAnEmptyHand)
{
    for (int n : {0, 13, -1}) {
        // An unknown number yields a value with zeros and not a null, so a caller can read it
        // without a check and gets a weapon with no rounds and no damage.
        const Ballistics b = WeaponBallistics(n);
        EXPECT_EQ(b.magazineSize, 0) << n;
        EXPECT_EQ(b.damagePerHit, 0.0f) << n;
        EXPECT_FALSE(IsSniperRifle(n)) << n;
    }
    EXPECT_TRUE(IsSniperRifle(6));
    EXPECT_TRUE(IsSniperRifle(10));
}

TEST(WeaponBallistics, DamageHoldsWithinRangeAndFallsToAQuarterAtThreeTimesIt)
{
    const Ballistics b = WeaponBallistics(3);
    struct Case {
        float distance;
        float share;
    };
    // The distances are multiples of the weapon's own range, so a changed range does not break the
    // test. The points lie on a straight line from 1 at the range to 0.25 at three times it:
    // halfway, at twice the range, the share is 1 - 0.75 / 2 = 0.625. Beyond that it stays at
    // 0.25.
    const Case cases[] = {
        {0.0f, 1.0f}, {b.range, 1.0f}, {2.0f * b.range, 0.625f}, {3.0f * b.range, 0.25f}, {10.0f * b.range, 0.25f}};
    for (const Case& c : cases) EXPECT_NEAR(RangeFalloff(b, c.distance), c.share, 1e-5f) << c.distance;
}

}  // namespace
}  // namespace sl
