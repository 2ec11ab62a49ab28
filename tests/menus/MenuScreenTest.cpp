/*
 * Drives the menu scene with clicks and simulated time, then checks which screen is active and
 * what the main menu shows and animates. A name parser test comes first and needs no scene.
 * MainMenuTest puts a returning player on the main menu before each test, while the tests on the
 * bare MenuSceneFixture prepare their own profile and call Load themselves. Stored values have to
 * be written before the screen that reads them is entered. The fixture's record of entered screens
 * shows the order of hand-overs, which the active screen alone would not.
 */
#include "menus/MenuScreen.h"

#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"

#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

// A match needs the exact prefix, then plain digits for a number within the given bounds, here 1
// to 60. A leading zero, a sign, a trailing blank or another letter case yields no number instead
// of the nearest mission. The eleven-digit case does not fit a 32-bit int, so it has to be
// refused, not wrapped into some valid number.
TEST(MenuScreen, NumberedNamesAreReadOnlyInTheGamesOwnSpelling)
{
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"Level1", 1},
        {"Level60", 60},
        {"Level61", std::nullopt},
        {"Level0", std::nullopt},
        {"Level07", std::nullopt},
        {"Level", std::nullopt},
        {"level7", std::nullopt},
        {"Level7 ", std::nullopt},
        {"Level+7", std::nullopt},
        {"Level-7", std::nullopt},
        {"Level99999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberAfterPrefix(c.name, "Level", 1, 60), c.number) << c.name;
}

struct MainMenuTest : MenuSceneFixture {
    void SetUp() override
    {
        ReturningPlayer();
        Load();
        ASSERT_EQ(ActiveScreen(), "MainMenu");
        // Load has already recorded the screens passed on the way to the main menu. Emptying the
        // list afterwards leaves just the entries that the test itself causes.
        entered.clear();
    }
};

TEST_F(MainMenuTest, TwoNavigationButtonsWithinTheFadeHandOverOnce)
{
    // In the same frame both fade-outs end together; the first one's hand-over must still stop the other.
    for (int framesBetween : {0, 3}) {
        // Each round starts on the main menu again, since the previous one ended on the settings.
        // The record is cleared after Load because loading enters screens too.
        Load();
        entered.clear();
        ASSERT_TRUE(Click("Settings"));
        Frames(framesBetween);
        ASSERT_TRUE(Click("Play")) << framesBetween;  // still on the main menu, its fade-out running
        Seconds(1.0);
        EXPECT_EQ(ActiveScreen(), "SettingsMenu") << framesBetween;
        // Comparing the whole list also catches a hand-over to MissionsMenu that was followed by a
        // return to the settings, which the active screen would hide.
        EXPECT_EQ(entered, std::vector<std::string>{"SettingsMenu"}) << framesBetween;
    }
}

TEST_F(MainMenuTest, NavigationWaitsForTheFadeOutAndRewardsDoesNot)
{
    ASSERT_TRUE(Click("Play"));
    EXPECT_EQ(LastClip(Panel("MainMenu")), "FadeOut");
    // The two checks bracket the 0.1 s delay: 5 frames fall short of it and 7 have passed it, so
    // the switch comes neither at the click nor much later.
    Frames(5);
    EXPECT_EQ(ActiveScreen(), "MainMenu") << "0.1 s not yet over";
    Frames(2);
    EXPECT_EQ(ActiveScreen(), "MissionsMenu");

    ASSERT_TRUE(Click("Back"));
    Seconds(1.0);
    ASSERT_TRUE(Click("Rewards"));
    // No frame runs between the click and this check, so a switch that waited for a fade-out would
    // fail here.
    EXPECT_EQ(ActiveScreen(), "RewardsMenu") << "at once, in the click";
    EXPECT_TRUE(FindButton("Back")->interactable) << "opened from the main menu";
}

TEST_F(MainMenuTest, FadeInPlaysWhenComingBackFromAScreenButNotFromTheDailyRewards)
{
    struct Case {
        const char* open;
        const char* back;
        bool fadeIn;
    };
    const Case cases[] = {
        {"Play", "Back", true},
        {"Store", "Back", true},
        {"Settings", "Cross", true},
        {"Rewards", "Back", false},
    };
    GameObject& menu = Panel("MainMenu");
    for (const Case& c : cases) {
        Open(c.open);
        // Stopping the elements and playing FadeOut on the panel gives a known starting state. A
        // FadeIn or a running element found later must then have been started by this return.
        for (std::size_t e : layout::kAnimatedElements) menu.Child(e)->GetComponent<Animation>()->Stop();
        menu.GetComponent<Animation>()->Play("FadeOut");
        ASSERT_TRUE(Click(c.back)) << c.open;
        // Long enough for the 0.1 s fade-out of the screen being left, short enough that the main
        // menu has only just come back.
        Seconds(0.15);
        ASSERT_EQ(ActiveScreen(), "MainMenu") << c.open;
        Seconds(0.4);  // every element has started its clip, none has finished it
        // Both sides are bools, so the Rewards row demands that no fade-in was played, instead of
        // merely not checking for one.
        EXPECT_EQ(LastClip(menu) == "FadeIn", c.fadeIn) << c.open;
        for (std::size_t e : layout::kAnimatedElements)
            EXPECT_EQ(menu.Child(e)->GetComponent<Animation>()->IsPlaying(), c.fadeIn) << c.open << " element " << e;
        EXPECT_FALSE(menu.Child(1)->GetComponent<Animation>()) << "element 1 is never animated";
    }
}

// Collapsed means a vertical scale of exactly 0 on the animated elements. Element 1 is not among
// them and has to keep its full height whichever button was pressed. Store and Loadout both lead
// to the inventory, so they behave alike, while Play leaves the menu standing.
TEST_F(MainMenuTest, CollapsesOnlyForTheInventoryAndSettings)
{
    const std::pair<const char*, bool> cases[] = {
        {"Play", false}, {"Store", true}, {"Loadout", true}, {"Settings", true}};
    for (auto [button, collapses] : cases) {
        Load();
        Open(button);
        GameObject& menu = Panel("MainMenu");
        for (std::size_t e : layout::kAnimatedElements)
            EXPECT_EQ(menu.Child(e)->transform.LocalScale().y == 0.0f, collapses) << button << " element " << e;
        EXPECT_EQ(menu.Child(1)->transform.LocalScale().y, 1.0f) << button;
    }
}

// The scale is read 0.15 s after the click, when the main menu has just become active. Elements
// left at 0 would give the returning player a menu with nothing visible in those places.
TEST_F(MainMenuTest, ACollapsedMenuStandsUpAgainWhenShownAgain)
{
    const std::pair<const char*, const char*> cases[] = {{"Store", "Back"}, {"Loadout", "Back"}, {"Settings", "Cross"}};
    for (auto [open, back] : cases) {
        Load();
        Open(open);
        ASSERT_TRUE(Click(back)) << open;
        Seconds(0.15);
        ASSERT_EQ(ActiveScreen(), "MainMenu") << open;
        GameObject& menu = Panel("MainMenu");
        for (std::size_t e : layout::kAnimatedElements)
            EXPECT_EQ(menu.Child(e)->transform.LocalScale().y, 1.0f) << open << " element " << e;
    }
}

TEST_F(MainMenuTest, StoreAndLoadoutOpenTheirTabs)
{
    Open("Store");
    EXPECT_EQ(ActiveScreen(), "InventoryMenu");
    EXPECT_TRUE(Panel("InventoryMenu").FindChild("InventoryItems")->FindChild("GadgetPanel")->ActiveSelf());
    // Going back and entering through the other button shows that a second visit switches tabs:
    // the gadget panel left active by the first visit must be off again.
    ASSERT_TRUE(Click("Back"));
    Seconds(0.5);
    Open("Loadout");
    EXPECT_TRUE(Panel("InventoryMenu").FindChild("InventoryItems")->FindChild("WeaponList")->ActiveSelf());
    EXPECT_FALSE(Panel("InventoryMenu").FindChild("InventoryItems")->FindChild("GadgetPanel")->ActiveSelf());
}

TEST_F(MainMenuTest, LabelsShowTheProfile)
{
    // SetUp has already loaded the menu, so these values arrive after its labels were first
    // filled. Leaving for the missions and coming back checks that the labels are read anew each
    // time the menu is entered.
    prefs.SetInt("Gold", 1234567);
    prefs.SetInt("UserRank", 4);
    prefs.SetString("UserName", "VIPER");
    Open("Play");
    ASSERT_TRUE(Click("Back"));
    Seconds(0.5);
    EXPECT_EQ(Text("Gold"), "1234567") << "no grouping";
    EXPECT_EQ(Text("UserRank"), "4/15");
    EXPECT_EQ(Text("UserName"), "VIPER");
}

TEST_F(MainMenuTest, StorePagesOpenTheProductAndTheDeveloperPage)
{
    // Stands in for the browser and keeps the addresses in click order, so both pages can be
    // compared in one go.
    struct Opener : UrlOpener {
        std::vector<std::string> opened;
        void OpenUrl(const std::string& address) override { opened.push_back(address); }
    } opener;
    GameSettings settings;
    settings.storeAddress = "https://store.example";
    settings.packageId = "com.example.game";
    settings.developerName = "Some Games Studio";
    world.GetServices().urlOpener = &opener;
    world.GetServices().settings = &settings;
    ASSERT_TRUE(Click("Rate"));
    ASSERT_TRUE(Click("More"));
    // The services refer to objects local to this test, while the world belongs to the fixture and
    // outlives them. Both are unset before the locals go out of scope.
    world.GetServices().urlOpener = nullptr;
    world.GetServices().settings = nullptr;
    // The product page takes the package id as it is. The developer page takes the name with each
    // blank turned into a plus, so "Some Games Studio" becomes "Some+Games+Studio".
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"https://store.example/store/apps/details?id=com.example.game",
                                        "https://store.example/store/apps/developer?id=Some+Games+Studio"}));
    EXPECT_EQ(ActiveScreen(), "MainMenu");
}

TEST_F(MainMenuTest, APageThatCannotOpenSaysSoForAFewSeconds)
{
    // Raises the failure from inside OpenUrl, so the menu hears of it while the click is still
    // being handled.
    struct NoBrowser : UrlOpener {
        void OpenUrl(const std::string&) override { failed.Raise(); }
    } opener;
    GameSettings settings;
    settings.storeAddress = "https://store.example";
    world.GetServices().urlOpener = &opener;
    world.GetServices().settings = &settings;
    // SetUp built the scene before this opener was registered, so the scene is loaded again with
    // it in place.
    Load();
    Frames(1);
    EXPECT_EQ(world.Find("BrowserNotice"), nullptr);
    ASSERT_TRUE(Click("Rate"));
    Frames(1);
    EXPECT_EQ(Text("BrowserNotice"), "Could not open the browser");
    EXPECT_EQ(ActiveScreen(), "MainMenu");
    // The two waits bracket the notice's life: still there after about 2.5 s, gone after about 3.5
    // s.
    Seconds(2.5);
    EXPECT_NE(world.Find("BrowserNotice"), nullptr) << "still up";
    Seconds(1.0);
    EXPECT_EQ(world.Find("BrowserNotice"), nullptr) << "gone after a few seconds";
    world.GetServices().urlOpener = nullptr;
    world.GetServices().settings = nullptr;
}

TEST_F(MainMenuTest, TheRankReadsAsARankWithItsBadgeTheLadderClimbedAndTheNextStep)
{
    // Both ends of the ladder and one rank between. Progress is rank divided by 15, so rank 4
    // fills about 0.27 of the bar, and at rank 15 there is no further mission to name.
    const struct {
        int rank;
        const char* label;
        const char* next;
        float progress;
    } cases[] = {
        {0, "0/15", "WIN MISSION 2 FOR RANK 1", 0.0f},
        {4, "4/15", "WIN MISSION 15 FOR RANK 5", 4.0f / 15},
        {15, "15/15", "TOP RANK", 1.0f},
    };
    for (const auto& c : cases) {
        prefs.SetInt("UserRank", c.rank);
        Load();
        EXPECT_EQ(Text("UserRank"), c.label);
        EXPECT_EQ(Text("RankCaption"), "RANK");
        EXPECT_EQ(Text("NextRank"), c.next);
        EXPECT_FLOAT_EQ(world.Find("RankProgress")->GetComponent<Image>()->fillAmount, c.progress) << c.rank;
        EXPECT_EQ(world.Find("RankBadge")->GetComponent<Image>()->picture->path,
                  "UI/Ranks/Rank" + std::to_string(c.rank));
    }
}

TEST_F(MenuSceneFixture, EveryButtonThatShowsOnlyAPictureSaysWhatItDoes)
{
    Load();
    // Paths are used because names repeat: the welcome window and the settings window each have a
    // Cross.
    const std::pair<const char*, const char*> buttons[] = {
        {"WelcomeMenu/UserInput/Cross", "CLOSE"},  {"MainMenu/Footer/Rate", "RATE US"},
        {"MainMenu/Footer/More", "MORE GAMES"},    {"WeaponsMenu/Weapon/LeftArrow", "PREVIOUS"},
        {"WeaponsMenu/Weapon/RightArrow", "NEXT"}, {"SettingsMenu/Window/Cross", "CLOSE"},
    };
    for (auto [path, hint] : buttons) {
        GameObject* button = &Canvas();
        // Takes one path segment per round: "MainMenu/Footer/Rate" looks up MainMenu and leaves
        // "Footer/Rate". The last segment has no slash, so it is taken whole and the rest becomes
        // empty, which ends the loop. A missing child ends it early with null, and the assertion
        // below then prints the path.
        for (std::string_view rest = path; button && !rest.empty();) {
            const std::size_t slash = rest.find('/');
            button = button->FindChild(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        ASSERT_NE(button, nullptr) << path;
        ASSERT_NE(button->GetComponent<Button>(), nullptr) << path;
        GameObject* label = button->FindChild("Hint");
        ASSERT_NE(label, nullptr) << path;
        EXPECT_EQ(label->GetComponent<Label>()->text, hint) << path;
    }
}

TEST_F(MenuSceneFixture, FreshProfileShowsTheDefaultNameAndRankZero)
{
    // With both start screens marked as shown the chain runs through to the main menu, while name
    // and rank stay unset, so the labels fall back to their defaults.
    prefs.SetString("WelcomeMenu", "Showed");
    prefs.SetString("RewardsMenu", "Showed");
    Load();
    ASSERT_EQ(ActiveScreen(), "MainMenu");
    EXPECT_EQ(Text("UserName"), "ENTER YOUR NAME:");
    EXPECT_EQ(Text("UserRank"), "0/15");
}

TEST_F(MenuSceneFixture, StartChainEndsOnTheMissionsMenuOnlyAfterContinue)
{
    ReturningPlayer();
    for (bool continued : {false, true}) {
        session.missionCompleted.returnFromMissionComplete = continued;
        // Cleared before Load here, unlike in SetUp, because the screens entered during loading
        // are the very thing being checked.
        entered.clear();
        Load();
        const std::vector<std::string> chain =
            continued ? std::vector<std::string>{"WelcomeMenu", "RewardsMenu", "MainMenu", "MissionsMenu"}
                      : std::vector<std::string>{"WelcomeMenu", "RewardsMenu", "MainMenu"};
        EXPECT_EQ(entered, chain);
        EXPECT_EQ(ActiveScreen(), chain.back());
        // The request has to be used up by the start. If it stayed set, the next return to the
        // menu would jump to the missions again.
        EXPECT_FALSE(session.missionCompleted.returnFromMissionComplete);
    }
}

}  // namespace
}  // namespace sl::test
