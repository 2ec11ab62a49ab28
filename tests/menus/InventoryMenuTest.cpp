/*
 * Plays through the inventory, store and loadout screens of the real menu scene and checks what
 * they charge, pay, show and ask of the ad service. Tests set gold and owned items in the
 * in-memory preferences, press buttons by name, and read back preferences, labels and ad counters.
 * A tap on a free offer leaves a handler in the session, and the gadget is paid when the reward
 * event is raised. Most tests raise that event by hand, while the last one runs the offline ad
 * service, which pays after a countdown.
 */
#include "menus/InventoryMenu.h"

#include "platform/Layout.h"
#include "services/OfflineAdService.h"
#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

struct InventoryMenuTest : MenuSceneFixture {
    void SetUp() override
    {
        ReturningPlayer();
        Load();
    }
    // Raises the reward event directly, so whatever handlers are waiting pay out without a video
    // being played.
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
        // Loading again puts every case back on the main menu, whatever screen the last one ended
        // on.
        Load();
        for (const std::string& step : c.path) {
            ASSERT_TRUE(Click(step)) << step;
            Seconds(0.5);
        }
        // Clicks on the way can ask for an interstitial too, as Loadout does, so the count starts
        // again just before the click under test.
        ads.interstitialsShown = 0;
        const std::string screen = ActiveScreen();
        ASSERT_TRUE(Click(c.button)) << c.button;
        EXPECT_EQ(ads.interstitialsShown, c.interstitials) << screen << " " << c.button;
        EXPECT_EQ(ActiveScreen(), screen) << "asked at the click, before the hand-over";
        Seconds(0.5);
        // Checked again after the fade, so a second request made by the screen change would show.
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
    // The first two rows are the edge of the price: 700 gold buys the 700 offer and leaves 0,
    // while 699 buys nothing and spends nothing.
    const Case cases[] = {
        {"Grenade3", 700, "Grenade", 5, 700},
        {"Grenade3", 699, "Grenade", 0, 0},
        {"Adrenaline2", 450, "Adrenaline", 3, 450},
        {"Grenade2", 1000, "Grenade", 3, 450},
    };
    Open("Store");
    for (const Case& c : cases) {
        prefs.SetInt("Gold", c.gold);
        // Starting with 2 owned shows that a purchase adds to the count: Grenade3 gives 2 + 5 = 7.
        prefs.SetInt(c.key, 2);
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(prefs.GetInt("Gold"), c.gold - c.spent) << c.button << " " << c.gold;
        EXPECT_EQ(prefs.GetInt(c.key), 2 + c.gain) << c.button << " " << c.gold;
        // The gold was written straight into the preferences, so the label is only expected to
        // match once a purchase has updated it.
        if (c.gain) {
            EXPECT_EQ(Text("Gold"), std::to_string(c.gold - c.spent));
        }
    }
    GameObject& panel = *world.Find("GadgetPanel");
    // Child 5 is Grenade3 and child 0 is Adrenaline1, neither of them the last button bought. Both
    // counts ended at 2 + 3 = 5, so every offer of a gadget shows the shared count.
    EXPECT_EQ(panel.Child(5)->GetComponentInChildren<Label>()->text, "OWNED 5");
    EXPECT_EQ(panel.Child(0)->GetComponentInChildren<Label>()->text, "OWNED 5");
}

TEST_F(InventoryMenuTest, VideoOffersPayEveryTapAtTheNextRewardEventOnce)
{
    Open("Store");
    // No video can play here, yet each tap still leaves its own handler waiting. The one event
    // below therefore pays two adrenaline and one grenade.
    ASSERT_TRUE(Click("Adrenaline1"));
    ASSERT_TRUE(Click("Adrenaline1"));
    ASSERT_TRUE(Click("Grenade1"));
    EXPECT_EQ(ads.videosShown, 0) << "no video available";
    EXPECT_EQ(prefs.GetInt("Adrenaline"), 0);
    PayVideo();
    EXPECT_EQ(prefs.GetInt("Adrenaline"), 2);
    EXPECT_EQ(prefs.GetInt("Grenade"), 1);
    EXPECT_EQ(world.Find("Adrenaline1")->GetComponentInChildren<Label>()->text, "OWNED 2");
    EXPECT_EQ(session.RewardedVideoReward.Size(), 0u);
    // The handlers were removed as they paid, so a second event gives nothing more.
    PayVideo();
    EXPECT_EQ(prefs.GetInt("Adrenaline"), 2);
}

TEST_F(InventoryMenuTest, AHandlerWhoseScreenIsGoneStillPaysItsGadget)
{
    Open("Store");
    ASSERT_TRUE(Click("Grenade1"));
    // The handler lives in the session, which outlasts the scene, so it must be able to pay
    // without the screen it came from.
    Load();  // a new menu scene: the old inventory is destroyed
    PayVideo();
    EXPECT_EQ(prefs.GetInt("Grenade"), 1);
    EXPECT_EQ(session.RewardedVideoReward.Size(), 0u);
}

TEST_F(InventoryMenuTest, OwnedWeaponsReadEquippedWhetherEquippedOrNot)
{
    prefs.SetString("Weapon7", "Unlocked");
    prefs.SetInt("WeaponId", 3);
    Open("Loadout");
    GameObject& list = *world.Find("WeaponList");
    for (int n = 1; n <= 12; ++n) {
        GameObject& footer = *list.Child(static_cast<std::size_t>(n - 1))->FindChild("Footer");
        // Weapons 1 and 3 come unlocked from the fixture and 7 from this test. Only 3 is the
        // equipped one, yet all three read the same.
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
    // Child 0 is the weapons tab and child 1 the gadgets tab. InventoryButton2 with black text
    // marks the open one.
    EXPECT_EQ(items.Child(1)->GetComponent<Image>()->picture->path, "UI/Buttons/InventoryButton2");
    EXPECT_EQ(items.Child(0)->GetComponent<Image>()->picture->path, "UI/Buttons/InventoryButton1");
    EXPECT_EQ(items.Child(1)->Child(0)->GetComponent<Label>()->color, (Color{0, 0, 0, 1}));
    ASSERT_TRUE(Click("Back"));
    Seconds(0.5);
    // Leaving must empty the remembered tab.
    EXPECT_FALSE(session.inventoryMenu.inventoryId.has_value());
}

TEST_F(InventoryMenuTest, AGoldOfferShortOfGoldSaysByHowMuchAndOffersTheFreeOne)
{
    struct Case {
        const char* button;
        int gold;
        const char* missing;
        const char* free;
        const char* closeWith;
    };
    // The missing amount is the price less the gold held: 450 - 300 = 150, and 700 - 0 = 700. The
    // two rows also close the notice in its two ways, by taking the free offer or by dismissing
    // it.
    const Case cases[] = {
        {"Grenade2", 300, "YOU NEED 150 MORE GOLD", "FREE GRENADE", "NoticeFree"},
        {"Adrenaline3", 0, "YOU NEED 700 MORE GOLD", "FREE ADRENALINE", "NoticeClose"},
    };
    Open("Store");
    // With a video available, taking the free offer shows up in videosShown as well as in the
    // waiting handlers.
    ads.videoAvailable = true;
    std::size_t videos = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        prefs.SetInt("Gold", c.gold);
        ads.videosShown = 0;
        EXPECT_EQ(world.Find("GoldNotice"), nullptr);
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(prefs.GetInt("Gold"), c.gold) << "nothing bought";
        EXPECT_EQ(prefs.GetInt("Grenade") + prefs.GetInt("Adrenaline"), 0);
        GameObject* notice = world.Find("GoldNotice");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->FindChild("Window")->FindChild("Title")->GetComponent<Label>()->text, "NOT ENOUGH GOLD");
        EXPECT_EQ(Text("Missing"), c.missing);
        EXPECT_EQ(world.Find("NoticeFree")->FindChild("Caption")->GetComponent<Label>()->text, c.free);
        EXPECT_TRUE(BehindBlockingPanel(*world.Find("Back"), {1920, 1080})) << "the notice is answered first";
        ASSERT_TRUE(Click(c.closeWith));
        EXPECT_EQ(world.Find("GoldNotice"), nullptr);
        const bool video = std::string(c.closeWith) == "NoticeFree";
        EXPECT_EQ(ads.videosShown, video ? 1 : 0) << "the store's free offer, as its own button plays it";
        // The total runs across both cases because the first one's handler isn't paid until the
        // end. After the second case, which plays no video, one must still be waiting.
        videos += video;
        EXPECT_EQ(session.RewardedVideoReward.Size(), videos);
    }
    PayVideo();
    EXPECT_EQ(prefs.GetInt("Grenade"), 1);
    EXPECT_EQ(world.Find("Grenade1")->GetComponentInChildren<Label>()->text, "OWNED 1");
}

TEST_F(InventoryMenuTest, LockedWeaponCardsShowTheirPriceOrTheRankThatGivesThem)
{
    prefs.SetString("Weapon4", "Unlocked");
    Open("Loadout");
    GameObject& list = *world.Find("WeaponList");
    // Weapons 2 and 12 show a price, 6 and 11 a rank. A null tag means the weapon is owned, 4 from
    // this test and 1 from the fixture, and its tag must be hidden.
    const std::pair<int, const char*> cases[] = {{2, "3800"},     {12, "47800"}, {6, "RANK 3"},
                                                 {11, "RANK 14"}, {4, nullptr},  {1, nullptr}};
    for (auto [weapon, tag] : cases) {
        GameObject& first = *list.Child(static_cast<std::size_t>(weapon - 1))->FindChild("Footer")->Child(0);
        EXPECT_EQ(first.ActiveSelf(), tag != nullptr) << weapon << ": the inventory hides it once owned";
        if (tag) {
            EXPECT_EQ(first.FindChild("Price")->GetComponent<Label>()->text, tag) << weapon;
        }
    }
}

// The game's own ad service, which plays a rewarded video for a few seconds before it pays.
struct RewardedVideoTest : InventoryMenuTest {
    OfflineAdService offline{world};
    void SetUp() override
    {
        // Replaces the fixture's fake ads before the base SetUp loads the scene, so the menus work
        // with this service from the start. The poller moves its countdown on with each frame.
        world.GetServices().ads = &offline;
        world.AddFramePoller([this] { offline.Poll(); });
        InventoryMenuTest::SetUp();
    }
};

TEST_F(RewardedVideoTest, FreeShowsTheVideoCountingDownAndTheNewCountOnceItPays)
{
    Open("Store");
    EXPECT_EQ(world.Find("VideoCard"), nullptr);
    ASSERT_TRUE(Click("Grenade1"));
    Frames(1);
    ASSERT_NE(world.Find("VideoCard"), nullptr);
    EXPECT_EQ(Text("Countdown"), "REWARD IN 5");
    Seconds(2.0);
    // The countdown rounds up: just over 2 of the 5 seconds have gone, so a little under 3 remain
    // and it reads 3.
    EXPECT_EQ(Text("Countdown"), "REWARD IN 3");
    EXPECT_EQ(prefs.GetInt("Grenade"), 0);
    // Stops on the very frame the reward arrives, so the checks below see the screen at that
    // moment. The limit of 200 frames is a little over 3 s, enough for the time left.
    for (int frame = 0; frame < 200 && prefs.GetInt("Grenade") == 0; ++frame) Frames(1);
    EXPECT_EQ(prefs.GetInt("Grenade"), 1);
    EXPECT_EQ(world.Find("VideoCard"), nullptr) << "gone as it pays";
    EXPECT_EQ(world.Find("Grenade1")->GetComponentInChildren<Label>()->text, "OWNED 1") << "at once";
}

}  // namespace
}  // namespace sl::test
