/*
 * Opens the weapon shop from the inventory, steps through it with the arrows and buys from it,
 * comparing what is shown with what is stored. The two may differ for a while: a purchase changes
 * the stored balance at the click, but the gold label walks down to it one gold a frame, and the
 * Purchase button follows a frame late. OpenOn reloads the scene while the preferences stay, so a
 * test writes its preferences first and may open the shop once per case.
 */
#include "menus/WeaponsMenu.h"

#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

struct WeaponsMenuTest : MenuSceneFixture {
    // Only prepares the profile. Loading is left to OpenOn, so that a test can still change
    // preferences before the scene is built.
    void SetUp() override { ReturningPlayer(); }
    // The shop opened from the inventory's weapon list on weapon n.
    void OpenOn(int n)
    {
        Load();
        Open("Loadout");
        // A failed assertion in this helper ends only OpenOn; the calling test runs on with
        // whatever screen is active.
        ASSERT_TRUE(Click("Weapon" + std::to_string(n)));
        Seconds(0.5);
        ASSERT_EQ(ActiveScreen(), "WeaponsMenu");
    }
    WeaponsMenu& Shop() { return *Panel("WeaponsMenu").GetComponent<WeaponsMenu>(); }
    bool PriceTagShown() { return world.Find("PriceTag") != nullptr; }
};

TEST_F(WeaponsMenuTest, ArrowsWrapAndEquipEachOwnedWeaponInTurn)
{
    // With 12 owned, both ends of the wrap are weapons that can be equipped. Weapons 1 and 3
    // already belong to the returning player.
    prefs.SetString("Weapon12", "Unlocked");
    OpenOn(12);
    EXPECT_EQ(prefs.GetInt("WeaponId"), 12);
    ASSERT_TRUE(Click("RightArrow"));
    EXPECT_EQ(Shop().weaponId, 1);
    EXPECT_EQ(Text("WeaponName"), "M1911");
    EXPECT_EQ(prefs.GetInt("WeaponId"), 1);
    ASSERT_TRUE(Click("RightArrow"));  // 2 is locked
    EXPECT_EQ(prefs.GetInt("WeaponId"), 1);
    ASSERT_TRUE(Click("RightArrow"));
    EXPECT_EQ(prefs.GetInt("WeaponId"), 3);
    // Three steps left from 3 pass 2 and 1 and wrap to 12.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click("LeftArrow"));
    EXPECT_EQ(Shop().weaponId, 12);
    EXPECT_EQ(prefs.GetInt("WeaponId"), 12);
}

TEST_F(WeaponsMenuTest, ShowsTheWeaponsPictureTitleAndSpecificationsInOrder)
{
    struct Case {
        int weapon;
        const char* title;
        // The order must match the labels and bars arrays below, which are read with the same
        // index.
        int values[5];  // damage, mobility, range, accuracy, magazine
    };
    const Case cases[] = {
        {2, "SHOTGUN", {100, 75, 30, 70, 40}},
        {4, "AK-47", {70, 65, 80, 85, 75}},
        {9, "AK-47 DEEP VENTURE", {70, 65, 80, 85, 75}},
    };
    for (const Case& c : cases) {
        OpenOn(c.weapon);
        WeaponsMenu& shop = Shop();
        EXPECT_EQ(Text("WeaponName"), c.title);
        EXPECT_EQ(shop.weaponImage->picture->path, "UI/Others/Weapon" + std::to_string(c.weapon));
        const Label* labels[] = {shop.damageValue, shop.mobilityValue, shop.rangeValue, shop.accuracyValue,
                                 shop.magazineValue};
        const Image* bars[] = {shop.damageBar, shop.mobilityBar, shop.rangeBar, shop.accuracyBar, shop.magazineBar};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(labels[i]->text, std::to_string(c.values[i])) << c.weapon << " value " << i;
            // The bar is the value out of 100, so a mobility of 75 fills 0.75.
            EXPECT_FLOAT_EQ(bars[i]->fillAmount, c.values[i] / 100.0f) << c.weapon << " bar " << i;
        }
    }
}

TEST_F(WeaponsMenuTest, TheButtonShowsPriceCaptionOrOwned)
{
    struct Case {
        int weapon;
        const char* caption;
        // Stands for everything that goes with being for sale: the tag is shown, the button can be
        // pressed, and the caption sits at x 40 instead of 0.
        bool priceTag;
        const char* background;
    };
    const Case cases[] = {
        {2, "3800", true, "UI/Buttons/WeaponButton"},
        {6, "COLLECT AT RANK 3", false, "UI/Buttons/WeaponButton"},
        {7, "COLLECT AT RANK 6", false, "UI/Buttons/WeaponButton"},
        {8, "COLLECT AT RANK 12", false, "UI/Buttons/WeaponButton"},
        {11, "COLLECT AT RANK 14", false, "UI/Buttons/WeaponButton"},  // the rank the ladder gives it at
        {3, "ALREADY OWNED", false, "UI/Others/Footer3"},
    };
    for (const Case& c : cases) {
        OpenOn(c.weapon);
        Frames(1);
        EXPECT_EQ(Text("Caption"), c.caption) << c.weapon;
        EXPECT_EQ(PriceTagShown(), c.priceTag) << c.weapon;
        EXPECT_EQ(FindButton("Purchase")->interactable, c.priceTag) << c.weapon;
        EXPECT_EQ(Shop().purchase->picture->path, c.background) << c.weapon;
        EXPECT_EQ(world.Find("Caption")->transform.anchoredPosition.x, c.priceTag ? 40.0f : 0.0f) << c.weapon;
    }
}

TEST_F(WeaponsMenuTest, PurchaseNeedsThePriceAndCountsTheLabelDownToTheStoredBalance)
{
    // The exact price, one gold short, and more than enough: 3800 leaves 0, 3799 is refused and
    // kept, 5000 leaves 1200.
    const std::pair<int, bool> cases[] = {{3800, true}, {3799, false}, {5000, true}};
    for (auto [balance, bought] : cases) {
        // Locked again for each case, since the purchase in the first one unlocked the weapon and
        // the preferences outlast the reload.
        prefs.SetString("Weapon2", "Locked");
        prefs.SetInt("Gold", balance);
        OpenOn(2);
        Frames(1);
        ASSERT_TRUE(Click("Purchase"));
        const int left = bought ? balance - 3800 : balance;
        EXPECT_EQ(prefs.GetInt("Gold"), left) << balance;
        EXPECT_EQ(prefs.GetString("Weapon2") == "Unlocked", bought) << balance;
        if (!bought) continue;
        EXPECT_EQ(prefs.GetInt("WeaponId"), 2);
        EXPECT_EQ(Text("Caption"), "ALREADY OWNED");
        Frames(100);
        EXPECT_EQ(Text("Gold"), std::to_string(balance - 100)) << "one gold a frame";
        // With the 100 frames before, this is more than the 3800 steps needed. From 5000 the label
        // shows 4900 after 100 frames, then stops at 1200 and goes no lower.
        Frames(3800);
        EXPECT_EQ(Text("Gold"), std::to_string(left));
        EXPECT_FALSE(FindButton("Purchase")->interactable);
    }
}

TEST_F(WeaponsMenuTest, APurchaseShortOfGoldSaysByHowMuchAndChangesNothing)
{
    prefs.SetInt("Gold", 300);
    // A weapon other than the one on show is equipped, so a refused purchase that equipped weapon
    // 4 anyway would be noticed.
    prefs.SetInt("WeaponId", 3);
    OpenOn(4);
    Frames(1);
    ASSERT_TRUE(Click("Purchase"));
    ASSERT_NE(world.Find("GoldNotice"), nullptr);
    // The price of 17200 less the 300 in hand.
    EXPECT_EQ(Text("Missing"), "YOU NEED 16900 MORE GOLD");
    EXPECT_EQ(world.Find("NoticeFree"), nullptr) << "no free gold for a weapon";
    EXPECT_EQ(prefs.GetInt("Gold"), 300);
    EXPECT_NE(prefs.GetString("Weapon4"), "Unlocked");
    EXPECT_EQ(prefs.GetInt("WeaponId"), 3);
    ASSERT_TRUE(Click("NoticeClose"));
    EXPECT_EQ(world.Find("GoldNotice"), nullptr);
    EXPECT_EQ(Text("Caption"), "17200") << "still for sale";
    EXPECT_EQ(ActiveScreen(), "WeaponsMenu");
}

TEST_F(WeaponsMenuTest, TwoPurchasesCountDownSideBySideToTheStoredBalance)
{
    // Enough for both weapons: 25000 - 3800 leaves 21200, and 21200 - 17200 leaves 4000.
    prefs.SetInt("Gold", 25000);
    OpenOn(2);
    Frames(1);
    ASSERT_TRUE(Click("Purchase"));  // 3800
    // Ten frames take only about ten gold off the label, so the first countdown is still far from
    // done when the second purchase starts.
    Frames(10);
    ASSERT_TRUE(Click("RightArrow"));
    ASSERT_TRUE(Click("RightArrow"));
    Frames(1);
    ASSERT_EQ(Shop().weaponId, 4);
    ASSERT_TRUE(Click("Purchase"));  // 17200, judged on the stored 21200 though the label shows more
    EXPECT_EQ(prefs.GetInt("Gold"), 25000 - 3800 - 17200);
    EXPECT_EQ(prefs.GetString("Weapon4"), "Unlocked");
    // Enough for the longer countdown of 17200 only if both run at once. One after the other they
    // would need about 21000 frames at one gold each.
    Frames(17300);
    EXPECT_EQ(Text("Gold"), "4000");
}

TEST_F(WeaponsMenuTest, AClickThatLandsBeforeTheButtonCatchesUpBuysNothing)
{
    // The button's state is a frame behind: the same frame still lets a second click through.
    struct Case {
        int openOn;
        std::vector<std::string> clicks;  // all in one frame, ending on "Purchase"
        int weapon;                       // the weapon shown at the last click
        int goldLeft;
    };
    const Case cases[] = {
        {5, {"RightArrow", "Purchase"}, 6, 100000},       // not for sale
        {2, {"Purchase", "Purchase"}, 2, 100000 - 3800},  // already owned by the first click
    };
    for (const Case& c : cases) {
        prefs.SetInt("Gold", 100000);
        prefs.SetString("Weapon2", "Locked");
        OpenOn(c.openOn);
        Frames(1);
        // No frame may run between these clicks. The button would catch up with the weapon on
        // show, and the stale state would be gone before the last click.
        for (const std::string& click : c.clicks) ASSERT_TRUE(Click(click)) << c.openOn << " " << click;
        EXPECT_EQ(Shop().weaponId, c.weapon);
        EXPECT_EQ(prefs.GetString("Weapon6", "Locked"), "Locked") << c.openOn;
        EXPECT_EQ(prefs.GetInt("Gold"), c.goldLeft) << c.openOn;
    }
}

TEST_F(WeaponsMenuTest, BackReturnsToTheWeaponsTabAndComingBackShowsTheStoredBalance)
{
    prefs.SetInt("Gold", 5000);
    OpenOn(2);
    Frames(1);
    ASSERT_TRUE(Click("Purchase"));
    // Leaves while the label is still counting down from 5000. Coming back must show the stored
    // 1200 directly and not pick up the old countdown, which needs 3800 frames in all.
    ASSERT_TRUE(Click("Back"));
    Seconds(0.5);
    ASSERT_EQ(ActiveScreen(), "InventoryMenu");
    EXPECT_NE(world.Find("WeaponList"), nullptr);
    ASSERT_TRUE(Click("Weapon2"));
    Seconds(0.5);
    EXPECT_EQ(Text("Gold"), "1200");
}

}  // namespace
}  // namespace sl::test
