#include "menus/MissionList.h"
#include "menus/WelcomeMenu.h"
#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

struct MenuSceneTest : MenuSceneFixture {
    void SetUp() override { Load(); }
};

TEST_F(MenuSceneTest, SevenScreensWithTheWelcomeScreenAloneEnabled)
{
    const char* screens[] = {"WelcomeMenu",   "RewardsMenu", "MainMenu",    "MissionsMenu",
                             "InventoryMenu", "WeaponsMenu", "SettingsMenu"};
    for (const char* name : screens) {
        GameObject* panel = Canvas().FindChild(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_NE(panel->GetComponent<MenuScreen>(), nullptr) << name;
        EXPECT_EQ(panel->ActiveSelf(), std::string(name) == "WelcomeMenu") << name;
        auto* fades = panel->GetComponent<Animation>();
        ASSERT_NE(fades, nullptr) << name;
        EXPECT_TRUE(fades->clips.contains("FadeIn") && fades->clips.contains("FadeOut")) << name;
    }
}

TEST_F(MenuSceneTest, EveryButtonIsOneItsScreenHandles)
{
    for (auto& panel : Canvas().Children()) {
        auto* screen = panel->GetComponent<MenuScreen>();
        ASSERT_NE(screen, nullptr) << panel->Name();
        for (Button* button : panel->GetComponentsInChildren<Button>(true)) {
            EXPECT_TRUE(screen->Handles(button->Object().Name())) << button->Object().Path();
            EXPECT_FALSE(button->onClick.Empty()) << button->Object().Path();
        }
    }
}

TEST_F(MenuSceneTest, EachMissionIsInViewAfterItsScroll)
{
    GameObject& list = *Panel("MissionsMenu").GetComponent<MissionsMenu>()->missions;
    ASSERT_EQ(list.ChildCount(), 60u);
    constexpr float kViewWidth = 4 * kMissionScrollStep;  // four columns of three missions
    for (int m = 1; m <= 60; ++m) {
        GameObject& button = *list.Child(static_cast<std::size_t>(m - 1));
        EXPECT_EQ(button.Name(), "Level" + std::to_string(m));
        const float x = button.transform.anchoredPosition.x - static_cast<float>(AdjustScrollValue(m));
        EXPECT_GE(x, 0.0f) << m;
        EXPECT_LT(x, kViewWidth) << m;
        EXPECT_GE(button.ChildCount(), 7u) << m;
        EXPECT_TRUE(button.Child(MissionsMenu::kNotWonMarkerChild)->ActiveSelf()) << m;
        EXPECT_FALSE(button.Child(MissionsMenu::kLockChild)->ActiveSelf()) << m;
    }
}

TEST_F(MenuSceneTest, LayoutsTheScreensFindByPosition)
{
    GameObject& menu = Panel("MainMenu");
    for (std::size_t e : _MainMenu::kAnimatedElements) {
        auto* animation = menu.Child(e)->GetComponent<Animation>();
        ASSERT_NE(animation, nullptr) << e;
        EXPECT_TRUE(animation->clips.contains(animation->defaultClip)) << e;
        EXPECT_FALSE(animation->playAutomatically) << "plays only in the fade-in";
    }
    GameObject& missions = Panel("MissionsMenu");
    EXPECT_EQ(missions.Child(missions.ChildCount() - 2)->Name(), "LoadingPanel");
    EXPECT_FALSE(missions.Child(missions.ChildCount() - 2)->ActiveSelf());
    auto& weapons = *missions.GetComponent<MissionsMenu>();
    EXPECT_EQ(weapons.weaponIcon->Object().Parent()->Child(MissionsMenu::kNotOwnedNoticeChild)->Name(), "NotOwned");

    auto& welcome = *Panel("WelcomeMenu").GetComponent<WelcomeMenu>();
    EXPECT_EQ(welcome.rewards->Child(0)->Name(), "Reward1");
    EXPECT_FALSE(welcome.claimButton->Object().ActiveSelf());
    for (std::size_t r : {0u, 1u}) {
        auto* clips = welcome.rewards->Child(r)->GetComponent<Animation>();
        EXPECT_TRUE(clips->clips.contains("WelcomeReward1") && clips->clips.contains("WelcomeReward2"));
    }
}

}  // namespace
}  // namespace sl::test
