#include "menus/InventoryMenu.h"

#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

struct InventoryMenuTest : MenuSceneFixture {
    void SetUp() override
    {
        ReturningPlayer();
        Load();
    }
    void PayVideo() { ads.rewardedVideoAdRewarded.Raise("DefaultRewardedVideo"); }
};

TEST_F(InventoryMenuTest, InterstitialsAreAskedForAtTheirClicksOnly)
{
    struct Case {
        std::vector<std::string> path;  // clicks that reach the screen, each followed by its fade
        const char* button;
        int interstitials;
    };
    const Case cases[] = {
        {{}, "Loadout", 1},
        {{}, "Store", 0},
        {{}, "Settings", 0},
        {{"Play"}, "Back", 1},
        {{"Play"}, "Buy", 0},
        {{"Play"}, "Play", 1},
        {{"Store"}, "Back", 0},
        {{"Loadout"}, "Weapon1", 0},
        {{"Loadout", "Weapon1"}, "Back", 1},
    };
    for (const Case& c : cases) {
        Load();
        for (const std::string& step : c.path) {
            ASSERT_TRUE(Click(step)) << step;
            Seconds(0.5);
        }
        ads.interstitialsShown = 0;
        const std::string screen = ActiveScreen();
        ASSERT_TRUE(Click(c.button)) << c.button;
        EXPECT_EQ(ads.interstitialsShown, c.interstitials) << screen << " " << c.button;
        EXPECT_EQ(ActiveScreen(), screen) << "asked at the click, before the hand-over";
        Seconds(0.5);
        EXPECT_EQ(ads.interstitialsShown, c.interstitials) << screen << " " << c.button;
    }
}

TEST_F(InventoryMenuTest, GoldOffersNeedThePrice)
{
    struct Case {
        const char* button;
        int gold;
        const char* key;
        int gain;
        int spent;
    };
    const Case cases[] = {
        {"Grenade3", 700, "Grenade", 5, 700},
        {"Grenade3", 699, "Grenade", 0, 0},
        {"Adrenaline2", 450, "Adrenaline", 3, 450},
        {"Grenade2", 1000, "Grenade", 3, 450},
    };
    Open("Store");
    for (const Case& c : cases) {
        prefs.SetInt("Gold", c.gold);
        prefs.SetInt(c.key, 2);
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(prefs.GetInt("Gold"), c.gold - c.spent) << c.button << " " << c.gold;
        EXPECT_EQ(prefs.GetInt(c.key), 2 + c.gain) << c.button << " " << c.gold;
        if (c.gain) {
            EXPECT_EQ(Text("Gold"), std::to_string(c.gold - c.spent));
        }
    }
    GameObject& panel = *world.Find("GadgetPanel");
    EXPECT_EQ(panel.Child(5)->GetComponentInChildren<Label>()->text, "OWNED 5");
    EXPECT_EQ(panel.Child(0)->GetComponentInChildren<Label>()->text, "OWNED 5");
}

TEST_F(InventoryMenuTest, VideoOffersPayEveryTapAtTheNextRewardEventOnce)
{
    Open("Store");
    ASSERT_TRUE(Click("Adrenaline1"));
    ASSERT_TRUE(Click("Adrenaline1"));
    ASSERT_TRUE(Click("Grenade1"));
    EXPECT_EQ(ads.videosShown, 0) << "no video available";
    EXPECT_EQ(prefs.GetInt("Adrenaline"), 0);
    PayVideo();
    EXPECT_EQ(prefs.GetInt("Adrenaline"), 2);
    EXPECT_EQ(prefs.GetInt("Grenade"), 1);
    EXPECT_EQ(world.Find("Adrenaline1")->GetComponentInChildren<Label>()->text, "OWNED 2");
    EXPECT_EQ(_AdsManager::RewardedVideoReward.Size(), 0u);
    PayVideo();
    EXPECT_EQ(prefs.GetInt("Adrenaline"), 2);
}

TEST_F(InventoryMenuTest, AHandlerWhoseScreenIsGoneStillPaysItsGadget)
{
    Open("Store");
    ASSERT_TRUE(Click("Grenade1"));
    Load();  // a new menu scene: the old inventory is destroyed
    PayVideo();
    EXPECT_EQ(prefs.GetInt("Grenade"), 1);
    EXPECT_EQ(_AdsManager::RewardedVideoReward.Size(), 0u);
}

TEST_F(InventoryMenuTest, OwnedWeaponsReadEquippedWhetherEquippedOrNot)
{
    prefs.SetString("Weapon7", "Unlocked");
    prefs.SetInt("WeaponId", 3);
    Open("Loadout");
    GameObject& list = *world.Find("WeaponList");
    for (int n = 1; n <= 12; ++n) {
        GameObject& footer = *list.Child(static_cast<std::size_t>(n - 1))->FindChild("Footer");
        const bool owned = n == 1 || n == 3 || n == 7;
        EXPECT_EQ(footer.Child(1)->GetComponent<Label>()->text == "EQUIPPED", owned) << n;
        EXPECT_EQ(footer.Child(0)->ActiveSelf(), !owned) << n;
        EXPECT_EQ(footer.GetComponent<Image>()->picture->path == "UI/Others/Footer3", owned) << n;
    }
}

TEST_F(InventoryMenuTest, TabsSwitchInPlaceAndTheTabIsForgottenOnLeaving)
{
    Open("Loadout");
    ASSERT_TRUE(Click("Gadgets"));
    EXPECT_NE(world.Find("GadgetPanel"), nullptr);
    EXPECT_EQ(world.Find("WeaponList"), nullptr);
    GameObject& items = *world.Find("InventoryItems");
    EXPECT_EQ(items.Child(1)->GetComponent<Image>()->picture->path, "UI/Buttons/InventoryButton2");
    EXPECT_EQ(items.Child(0)->GetComponent<Image>()->picture->path, "UI/Buttons/InventoryButton1");
    EXPECT_EQ(items.Child(1)->Child(0)->GetComponent<Label>()->color, (Color{0, 0, 0, 1}));
    ASSERT_TRUE(Click("Back"));
    Seconds(0.5);
    EXPECT_FALSE(InventoryMenu::inventoryId.has_value());
}

}  // namespace
}  // namespace sl::test
