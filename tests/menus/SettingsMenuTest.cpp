/*
 * Drives the settings screen with clicks and slider moves, and checks the widgets, the stored
 * preferences and the display's quality level against each other. SetUp loads the menus for a
 * returning player and opens the screen, so a test begins with it active and may leave and reopen
 * it within the same loaded scene. A change has to reach the preferences at once, and a later
 * visit has to show and apply what they hold.
 */
#include "menus/SettingsMenu.h"

#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

struct SettingsMenuTest : MenuSceneFixture {
    void SetUp() override
    {
        ReturningPlayer();
        Load();
        // None of the four quality buttons gives level 0, so any other level seen later was
        // applied by the screen.
        display.qualityLevel = 0;
        Open("Settings");
        ASSERT_EQ(ActiveScreen(), "SettingsMenu");
    }
    // A button's tick mark is its first child, read by that child's own active flag. Find is not
    // checked for null, so the name must exist in the scene.
    bool Ticked(const std::string& button) { return world.Find(button)->Child(0)->ActiveSelf(); }
    Slider& SliderNamed(const std::string& name) { return *world.Find(name)->GetComponent<Slider>(); }
};

TEST_F(SettingsMenuTest, AFreshProfileShowsTheDefaultsAndAppliesUltraAsLevelFive)
{
    for (const char* slider : {"Music", "Sound", "Sensitivity"}) EXPECT_EQ(SliderNamed(slider).Value(), 1.0f);
    EXPECT_TRUE(Ticked("On"));
    EXPECT_FALSE(Ticked("Off"));
    EXPECT_TRUE(Ticked("Ultra"));
    EXPECT_EQ(display.qualityLevel, 5);
    EXPECT_FALSE(prefs.Has("Music")) << "entering stores nothing";
}

TEST_F(SettingsMenuTest, EveryChangeIsStoredAtOnce)
{
    struct Case {
        const char* button;
        int level;
    };
    // The levels skip 4: Ultra goes straight to 5.
    const Case cases[] = {{"Low", 1}, {"Medium", 2}, {"High", 3}, {"Ultra", 5}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(display.qualityLevel, c.level) << c.button;
        EXPECT_EQ(prefs.GetString("GraphicsQuality"), c.button);
        // Comparing addresses picks out the clicked case itself, so exactly one of the four
        // buttons may be ticked.
        for (const Case& other : cases) EXPECT_EQ(Ticked(other.button), &other == &c) << c.button;
    }
    ASSERT_TRUE(Click("Off"));
    // The second click shows that the button sets the value and does not toggle it: the setting
    // stays Off.
    ASSERT_TRUE(Click("Off"));
    EXPECT_EQ(prefs.GetString("AutoFire"), "Off");
    EXPECT_TRUE(Ticked("Off"));
    EXPECT_FALSE(Ticked("On"));
    for (float value : {0.25f, 0.5f}) {
        SliderNamed("Music").SetValue(value);
        EXPECT_EQ(prefs.GetFloat("Music"), value);
    }
    SliderNamed("Sound").SetValue(0.1f);
    SliderNamed("Sensitivity").SetValue(2.0f);
    EXPECT_EQ(prefs.GetFloat("Sound"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("Sensitivity"), 2.0f);
}

TEST_F(SettingsMenuTest, TheFadeInPlaysTheWindowATenthOfASecondAfterTheRoot)
{
    Animation& window = *world.Find("Window")->GetComponent<Animation>();
    ASSERT_TRUE(Click("Cross"));
    Seconds(1.0);
    window.Stop();  // what was left of the first visit's clip
    ASSERT_TRUE(Click("Settings"));
    // Stops at the first frame with the screen active, so the clip timing below counts from its
    // opening. After 30 frames without it the assertion fails.
    for (int frame = 0; frame < 30 && ActiveScreen() != "SettingsMenu"; ++frame) Frames(1);
    ASSERT_EQ(ActiveScreen(), "SettingsMenu");
    Frames(2);
    EXPECT_TRUE(Panel("SettingsMenu").GetComponent<Animation>()->IsPlaying("FadeIn"));
    EXPECT_FALSE(window.IsPlaying()) << "waits 0.1 s after the root's clip";
    Seconds(0.15);
    EXPECT_TRUE(window.IsPlaying(window.defaultClip));
}

TEST_F(SettingsMenuTest, StoredSettingsAreShownOnTheNextVisitAndCrossFadesBack)
{
    ASSERT_TRUE(Click("Medium"));
    ASSERT_TRUE(Click("Off"));
    SliderNamed("Music").SetValue(0.3f);
    ASSERT_TRUE(Click("Cross"));
    // After five frames the old screen is still active and two more bring the main menu, so the
    // switch falls in the sixth or seventh frame.
    Frames(5);
    EXPECT_EQ(ActiveScreen(), "SettingsMenu");
    Frames(2);
    ASSERT_EQ(ActiveScreen(), "MainMenu");
    Seconds(0.5);
    EXPECT_EQ(LastClip(Panel("MainMenu")), "FadeIn");
    // Overwrites the level that the click applied, so the 2 below can only come from reopening the
    // screen with Medium stored.
    display.qualityLevel = 0;
    Open("Settings");
    EXPECT_EQ(display.qualityLevel, 2);
    EXPECT_TRUE(Ticked("Medium"));
    EXPECT_TRUE(Ticked("Off"));
    EXPECT_FLOAT_EQ(SliderNamed("Music").Value(), 0.3f);
}

}  // namespace
}  // namespace sl::test
