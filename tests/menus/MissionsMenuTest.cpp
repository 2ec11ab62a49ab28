/*
 * Opens the missions screen from the main menu with a chosen unlocked count, clicks missions and
 * checks the list, the selection, the weapon and the way out. What is shown and what is stored are
 * checked separately, because a locked mission changes the first but not the second. OpenWith has
 * to run before the list helpers, as it fetches the list they read.
 */
#include "menus/MissionsMenu.h"
#include "mission/MissionCatalogue.h"

#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

struct MissionsMenuTest : MenuSceneFixture {
    GameObject* list = nullptr;

    void OpenWith(int unlocked)
    {
        // The count is stored before the screen is entered, since the locks and the preselection
        // depend on it. The list pointer is fetched afresh below, because an earlier one belongs
        // to the scene loaded before.
        prefs.SetInt("UnlockedMissions", unlocked);
        Load();
        ASSERT_EQ(ActiveScreen(), "MainMenu");
        Open("Play");
        ASSERT_EQ(ActiveScreen(), "MissionsMenu");
        list = Panel("MissionsMenu").GetComponent<MissionsMenu>()->missions;
    }
    // Missions count from 1 and children from 0, so mission 1 is child 0.
    GameObject& Mission(int n) const { return *list->Child(static_cast<std::size_t>(n - 1)); }
    bool Locked(int n) const { return Mission(n).Child(layout::kLockChild)->ActiveSelf(); }
    bool Marked(int n) const { return Mission(n).Child(layout::kNotWonMarkerChild)->ActiveSelf(); }
    bool Highlighted(int n) const { return Mission(n).Child(0)->ActiveSelf(); }
    bool PlayEnabled() const { return FindButton("Play")->interactable; }
    bool NoticeShown() const { return world.Find("NotOwned") != nullptr; }
    std::string IconPath() const
    {
        const Image* icon = Panel("MissionsMenu").GetComponent<MissionsMenu>()->weaponIcon;
        // With no picture set this gives an empty path, so a comparison fails with a readable
        // message instead of following a null pointer.
        return icon->picture ? icon->picture->path : "";
    }
    void SetUp() override { ReturningPlayer(); }
};

TEST_F(MissionsMenuTest, OpeningMarksTheCampaignSelectsTheOpenMissionAndScrollsToIt)
{
    struct Case {
        int unlocked;
        int selected;
        float shift;
    };
    // With 20 unlocked, missions 1 to 19 carry neither lock nor marker, 20 carries the marker
    // alone and 21 to 60 carry both. The list moves left, so the shift is the scroll offset
    // negated.
    const Case cases[] = {{1, 1, 0.0f}, {20, 20, -969.0f}, {61, 60, -5168.0f}};
    for (const Case& c : cases) {
        OpenWith(c.unlocked);
        for (int n = 1; n <= 60; ++n) {
            EXPECT_EQ(Locked(n), n > c.unlocked) << c.unlocked << " mission " << n;
            EXPECT_EQ(Marked(n), n >= c.unlocked) << c.unlocked << " mission " << n;
            EXPECT_EQ(Highlighted(n), n == c.selected) << c.unlocked << " mission " << n;
        }
        EXPECT_EQ(prefs.GetInt("MissionId"), c.selected);
        EXPECT_TRUE(PlayEnabled()) << c.unlocked;
        EXPECT_EQ(list->transform.anchoredPosition, (Vec2{c.shift, 0.0f})) << c.unlocked;
    }
}

TEST_F(MissionsMenuTest, OpeningAgainDoesNotShiftTheListFurther)
{
    OpenWith(20);
    ASSERT_TRUE(Click("Back"));
    Seconds(0.5);
    Open("Play");
    // The shift is measured from the list's starting place. Adding it to the current position
    // would give -1938 on the second visit.
    EXPECT_EQ(list->transform.anchoredPosition.x, -969.0f);
}

TEST_F(MissionsMenuTest, ALockedMissionShowsItsObjectiveButKeepsThePlayableSelection)
{
    OpenWith(5);
    const std::string openObjective = Text("Objective");
    const std::string weapon = Text("WeaponTitle");
    ASSERT_TRUE(Click("Level9"));
    EXPECT_TRUE(Highlighted(9));
    EXPECT_FALSE(Highlighted(5));
    EXPECT_NE(Text("Objective"), openObjective);
    EXPECT_EQ(Text("Objective"), std::string(ObjectiveText(9)));
    EXPECT_FALSE(PlayEnabled());
    // MissionId is what the level will be started with, so it stays at the last playable mission
    // even while the highlight sits on a locked one.
    EXPECT_EQ(prefs.GetInt("MissionId"), 5);
    EXPECT_EQ(Text("WeaponTitle"), weapon);
    ASSERT_TRUE(Click("Level3"));
    EXPECT_TRUE(PlayEnabled());
    EXPECT_EQ(prefs.GetInt("MissionId"), 3);
}

// The first mission of each kind in the catalogue.
int FirstMission(auto holds)
{
    for (int m = 1; m <= 60; ++m)
        if (holds(m)) return m;
    // 0 is no mission, so the caller's assertion stops the test when the catalogue has none of the
    // wanted kind.
    return 0;
}

TEST_F(MissionsMenuTest, TheMissionWeaponRuleDecidesTheWeaponShownAndStored)
{
    const int sniper = FirstMission(IsSniperMission);
    const int shotgun = FirstMission(IsShotgunMission);
    const int free = FirstMission([](int m) { return RequiredWeapon(m) == kFreeWeapon; });
    ASSERT_TRUE(sniper && shotgun && free);
    // Weapon 6 is owned so the sniper mission can hand it out, while weapon 2 stays locked for the
    // shotgun case. Opening with 60 makes every mission playable, as a locked one would leave the
    // weapon alone.
    prefs.SetString("Weapon6", "Unlocked");
    OpenWith(60);

    ASSERT_TRUE(Click("Level" + std::to_string(sniper)));
    EXPECT_EQ(Text("WeaponTitle"), "SNIPER");
    EXPECT_EQ(IconPath(), "UI/Others/WeaponIcon6");
    EXPECT_EQ(prefs.GetInt("WeaponId"), 6);
    ASSERT_TRUE(Click("Level" + std::to_string(free)));
    EXPECT_EQ(Text("WeaponTitle"), "MP5");
    EXPECT_EQ(IconPath(), "UI/Others/WeaponIcon3");
    // Weapon 6 from the sniper mission is not carried into a free mission; it gives way to weapon
    // 3. Weapon 4, set next, is kept.
    EXPECT_EQ(prefs.GetInt("WeaponId"), 3);

    prefs.SetInt("WeaponId", 4);
    ASSERT_TRUE(Click("Level" + std::to_string(free)));
    EXPECT_EQ(prefs.GetInt("WeaponId"), 4) << "a free mission keeps weapon 4";

    ASSERT_TRUE(Click("Level" + std::to_string(shotgun)));  // weapon 2 not owned
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(world.Find("WeaponTitle"), nullptr);
    EXPECT_EQ(world.Find("WeaponIcon"), nullptr);
    EXPECT_TRUE(PlayEnabled());
    // The missing shotgun hides the weapon display but leaves the stored weapon untouched, which
    // is what the next selection falls back on.
    EXPECT_EQ(prefs.GetInt("WeaponId"), 4);

    // Whatever is selected next brings the weapon back: the player carries one into every mission.
    for (int next : {free, sniper}) {
        ASSERT_TRUE(Click("Level" + std::to_string(shotgun)));
        ASSERT_TRUE(NoticeShown());
        ASSERT_TRUE(Click("Level" + std::to_string(next)));
        EXPECT_FALSE(NoticeShown()) << next;
        ASSERT_NE(world.Find("WeaponTitle"), nullptr) << next;
        EXPECT_EQ(Text("WeaponTitle"), next == sniper ? "SNIPER" : "AK-47") << next;  // weapon 4 still held
        EXPECT_NE(world.Find("WeaponIcon"), nullptr) << next;
    }
}

TEST_F(MissionsMenuTest, PlayShowsLoadingAndLoadsTheLevelTwoAndAHalfSecondsLater)
{
    OpenWith(20);
    ASSERT_TRUE(Click("Level7"));
    ASSERT_TRUE(Click("Play"));
    EXPECT_NE(world.Find("LoadingPanel"), nullptr);
    // Brackets the delay of 2.5 s: at 2.45 s the menu is still loaded, at 2.55 s the level is.
    Seconds(2.45);
    EXPECT_EQ(world.SceneIndex(), kMenuScene);
    Seconds(0.1);
    EXPECT_EQ(world.SceneIndex(), kMissionLevel);
    EXPECT_EQ(prefs.GetInt("MissionId"), 7);
}

TEST_F(MissionsMenuTest, BuyOpensTheGadgetsTab)
{
    OpenWith(1);
    ASSERT_TRUE(Click("Buy"));
    Seconds(0.5);
    EXPECT_EQ(ActiveScreen(), "InventoryMenu");
    // The screen alone does not prove the button right, since Store and Loadout share it; the open
    // tab does.
    EXPECT_NE(world.Find("GadgetPanel"), nullptr);
    EXPECT_EQ(world.Find("WeaponList"), nullptr);
}

}  // namespace
}  // namespace sl::test
