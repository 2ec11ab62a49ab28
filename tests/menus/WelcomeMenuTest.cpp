/*
 * Follows the first run of the game: the player enters a name, claims two weapons one after the
 * other and arrives at the daily rewards. A profile that has the flow marked as shown passes
 * straight on to them. There is no SetUp here; each test writes the preferences or services it
 * needs and then calls Load itself.
 */
#include "menus/WelcomeMenu.h"

#include "kit/TouchControls.h"
#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

struct WelcomeMenuTest : MenuSceneFixture {
    InputField& Field() { return *world.Find("UserNameInput")->GetComponent<InputField>(); }
    bool ClaimShown() { return world.Find("Claim") != nullptr; }
};

TEST_F(WelcomeMenuTest, SubmitOnlyWithANameAndCrossStoresWhatWasTyped)
{
    struct Case {
        const char* typed;
        const char* button;
        const char* stored;
    };
    const Case cases[] = {
        {"VIPER", "Submit", "VIPER"},
        {"VIPER", "Cross", "VIPER"},
        {"", "Cross", "USER01B6"},
    };
    for (const Case& c : cases) {
        // Storing a name does not end the first run, so each new Load brings the name field back.
        Load();
        EXPECT_FALSE(FindButton("Submit")->interactable) << "empty field, before the first frame";
        Frames(1);
        EXPECT_FALSE(FindButton("Submit")->interactable) << "empty field";
        Field().SetText(c.typed);
        Frames(1);
        EXPECT_EQ(FindButton("Submit")->interactable, *c.typed != '\0');
        ASSERT_TRUE(Click(c.button)) << c.button;
        EXPECT_EQ(prefs.GetString("UserName"), c.stored) << c.button;
        EXPECT_EQ(world.Find("UserInput"), nullptr);
    }
}

TEST_F(WelcomeMenuTest, TheEmptyNameFieldAsksInTheWordsOfTheWayThePlayerTypes)
{
    TouchControls input;
    world.GetServices().input = &input;
    Load();
    EXPECT_EQ(Field().placeholder, "Type your name") << "before the first frame";
    // Changes the way of typing in both directions; the wording must follow within one frame each
    // time.
    for (const bool touch : {true, false, true}) {
        input.SetTouchLastUsed(touch);
        Frames(1);
        EXPECT_EQ(Field().placeholder, touch ? "Tap to type" : "Type your name");
    }
    // input is a local and is destroyed before the fixture's world, so the pointer to it is
    // cleared here.
    world.GetServices().input = nullptr;
}

TEST_F(WelcomeMenuTest, TheNameFieldTakesTwentyCharactersWithoutControlCharacters)
{
    Load();
    Field().SetText("ABCDEFGHIJ\tKLMNOPQRSTUVWXYZ");
    // The tab is dropped before the limit counts: twenty letters end at T. Had it taken a place,
    // the name would end at S.
    EXPECT_EQ(Field().Text(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(WelcomeMenuTest, FirstRunGivesBothWeaponsOneClaimAtATimeThenTheDailyRewards)
{
    Load();
    Field().SetText("VIPER");
    Frames(1);
    ASSERT_TRUE(Click("Submit"));
    EXPECT_NE(world.Find("Reward1"), nullptr);
    EXPECT_EQ(LastClip(*world.Find("Reward1")), "WelcomeReward1");
    // Claim appears half a second after the reward starts to come in: 0.45 s is just before that,
    // and the further 0.1 s just after.
    Seconds(0.45);
    EXPECT_FALSE(ClaimShown());
    Seconds(0.1);
    ASSERT_TRUE(Click("Claim"));
    EXPECT_EQ(prefs.GetString("Weapon1"), "Unlocked");
    EXPECT_EQ(prefs.GetString("Weapon3", "Locked"), "Locked") << "one press, one reward";
    EXPECT_FALSE(ClaimShown());
    Seconds(0.55);  // the first goes out, the second comes in
    EXPECT_EQ(world.Find("Reward1"), nullptr);
    EXPECT_NE(world.Find("Reward2"), nullptr);
    EXPECT_FALSE(ClaimShown()) << "hidden until 0.5 s after the second began to come in";
    // Makes 1.05 s since the first claim, which covers the change of rewards and the second wait
    // of 0.5 s.
    Seconds(0.5);
    ASSERT_TRUE(Click("Claim"));
    EXPECT_EQ(prefs.GetString("Weapon3"), "Unlocked");
    EXPECT_EQ(prefs.GetString("WelcomeMenu"), "Showed");
    Seconds(0.55);
    EXPECT_EQ(ActiveScreen(), "RewardsMenu");
    EXPECT_TRUE(FindButton("Claim")->interactable) << "the first daily reward on offer";
}

TEST_F(WelcomeMenuTest, LaterStartsPassOnAtOnceAtNormalSpeed)
{
    prefs.SetString("WelcomeMenu", "Showed");
    world.SetTimeScale(0.0f);  // left paused by a mission
    Load();
    // Checked right after Load, with no frame stepped here: the clock must run again by the time
    // the rewards screen is active.
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_EQ(ActiveScreen(), "RewardsMenu");
}

}  // namespace
}  // namespace sl::test
