/*
 * Drives the accessibility screen in the real menu scene and checks that its ticks and the stored
 * settings agree. The fixture puts an in-memory store in place of the real one, then walks from
 * the main menu through Settings to the screen. Clicks go through the menu, and the tests compare
 * the store with the tick marks.
 */
#include "menus/AccessibilityMenu.h"

#include "platform/Accessibility.h"
#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

class MemoryAccessibility : public AccessibilityStore {
public:
    AccessibilitySettings settings;
    int changes = 0;
    const AccessibilitySettings& Current() const override { return settings; }
    void Change(const AccessibilitySettings& s) override
    {
        settings = s;
        ++changes;
    }
};

struct AccessibilityMenuTest : MenuSceneFixture {
    MemoryAccessibility store;

    void SetUp() override
    {
        // The store has to be in place before the scene loads and its screens begin to use it.
        world.GetServices().accessibility = &store;
        ReturningPlayer();
        Load();
        Open("Settings");
        ASSERT_TRUE(Click("Accessibility"));
        Seconds(0.5);
        ASSERT_EQ(ActiveScreen(), "AccessibilityMenu");
    }
    // The store is destroyed before the fixture's world, so the world must let go of it first.
    void TearDown() override { world.GetServices().accessibility = nullptr; }
    bool Ticked(const std::string& button) { return world.Find(button)->FindChild("Tick")->ActiveSelf(); }
};

TEST_F(AccessibilityMenuTest, ShowsTheStoredChoicesAndKeepsEachChangeAtOnce)
{
    EXPECT_TRUE(Ticked("Text100"));
    EXPECT_TRUE(Ticked("CaptionsOff"));
    EXPECT_FALSE(Ticked("CaptionsOn"));
    EXPECT_EQ(store.changes, 0) << "entering keeps nothing";

    // The screen starts at 100, so this order makes each click a real change and ends back at 100
    // for the last check.
    for (int percent : {150, 125, 100}) {
        const std::string button = AccessibilityMenu::TextSizeButton(percent);
        ASSERT_TRUE(Click(button));
        EXPECT_EQ(store.settings.textSize, percent);
        for (int other : AccessibilitySettings::kTextSizes)
            EXPECT_EQ(Ticked(AccessibilityMenu::TextSizeButton(other)), other == percent) << button << " " << other;
    }
    ASSERT_TRUE(Click("CaptionsOn"));
    EXPECT_TRUE(store.settings.soundCaptions);
    EXPECT_TRUE(Ticked("CaptionsOn"));
    EXPECT_FALSE(Ticked("CaptionsOff"));
    EXPECT_EQ(store.settings.textSize, 100) << "one setting's change leaves the other";
}

TEST_F(AccessibilityMenuTest, BackFadesToTheSettingsWhichShowTheirOwnChoicesUnchanged)
{
    // Written past the menu while its screen is open. Captions still being on at the end shows
    // that the click on Text125 changed the store's current settings, not a copy taken on entry.
    store.settings = {150, true};
    ASSERT_TRUE(Click("Text125"));
    ASSERT_TRUE(Click("Back"));
    Seconds(0.5);
    EXPECT_EQ(ActiveScreen(), "SettingsMenu");
    EXPECT_TRUE(world.Find("Ultra")->Child(0)->ActiveSelf());
    ASSERT_TRUE(Click("Accessibility"));
    Seconds(0.5);
    EXPECT_TRUE(Ticked("Text125")) << "shown again from the store";
    EXPECT_TRUE(Ticked("CaptionsOn"));
}

}  // namespace
}  // namespace sl::test
