/*
 * Loads the menu scene and checks that its tree of objects fits what the screens' code expects of
 * it. The screens rely on names for their panels and buttons and on child positions for many
 * smaller parts, so reordering or renaming objects in the scene can break them without a compile
 * error. The tests go from the panels and their buttons, through the mission list and its
 * scrolling, to the pointers each screen was handed when the scene was built, which must match the
 * objects found by walking the tree.
 */
#include "menus/MissionList.h"
#include "menus/RewardsMenu.h"
#include "menus/WelcomeMenu.h"
#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

// The framework makes a new fixture for each test, so each one starts from a freshly loaded scene
// and changes nothing for the next.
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
        // The panel's own flag is compared both ways: WelcomeMenu must be on and the other six
        // off, so two screens can't start on top of each other.
        EXPECT_EQ(panel->ActiveSelf(), std::string(name) == "WelcomeMenu") << name;
        auto* fades = panel->GetComponent<Animation>();
        ASSERT_NE(fades, nullptr) << name;
        EXPECT_TRUE(fades->clips.contains("FadeIn") && fades->clips.contains("FadeOut")) << name;
    }
}

// A screen recognises a button by the name of its object, so renaming a button in the scene
// without changing its screen fails here. The loop takes the canvas's children as they come, which
// means that each direct child has to be a screen.
TEST_F(MenuSceneTest, EveryButtonIsOneItsScreenHandles)
{
    for (auto& panel : Canvas().Children()) {
        auto* screen = panel->GetComponent<MenuScreen>();
        ASSERT_NE(screen, nullptr) << panel->Name();
        // All panels but the welcome screen start disabled, so the search has to take in inactive
        // objects as well.
        for (Button* button : panel->GetComponentsInChildren<Button>(true)) {
            EXPECT_TRUE(screen->Handles(button->Object().Name())) << button->Object().Path();
            // Being recognised is not enough: a button with no listener would never tell its
            // screen of the press.
            EXPECT_FALSE(button->onClick.Empty()) << button->Object().Path();
        }
    }
}

TEST_F(MenuSceneTest, EachMissionIsInViewAfterItsScroll)
{
    GameObject& list = *Panel("MissionsMenu").GetComponent<MissionsMenu>()->missions;
    ASSERT_EQ(list.ChildCount(), 60u);
    // The width is counted in scroll steps, so it follows if the step changes.
    constexpr float kViewWidth = 4 * kMissionScrollStep;  // four columns of three missions
    for (int m = 1; m <= 60; ++m) {
        GameObject& button = *list.Child(static_cast<std::size_t>(m - 1));
        EXPECT_EQ(button.Name(), "Level" + std::to_string(m));
        // This is the button's place measured from the left edge of the view once the list has
        // scrolled. A button five steps along, with the list scrolled by two, would stand at three
        // steps and be in view. At exactly four steps it would begin where the view ends, so the
        // upper limit is strict.
        const float x = button.transform.anchoredPosition.x - static_cast<float>(AdjustScrollValue(m));
        EXPECT_GE(x, 0.0f) << m;
        EXPECT_LT(x, kViewWidth) << m;
        // The markers below are reached by child number, so a button needs its full set of
        // children before they are looked up.
        EXPECT_GE(button.ChildCount(), 7u) << m;
        EXPECT_TRUE(button.Child(layout::kNotWonMarkerChild)->ActiveSelf()) << m;
        EXPECT_FALSE(button.Child(layout::kLockChild)->ActiveSelf()) << m;
    }
}

// The places checked here are fixed numbers in the layout or counted from the end of a panel.
// Inserting a child before one of them shifts it, and the checks by name show which place moved.
TEST_F(MenuSceneTest, LayoutsTheScreensFindByPosition)
{
    GameObject& menu = Panel("MainMenu");
    for (std::size_t e : layout::kAnimatedElements) {
        auto* animation = menu.Child(e)->GetComponent<Animation>();
        ASSERT_NE(animation, nullptr) << e;
        // The default clip is only a name, so it must also be among the clips or there would be
        // nothing to play.
        EXPECT_TRUE(animation->clips.contains(animation->defaultClip)) << e;
        EXPECT_FALSE(animation->playAutomatically) << "plays only in the fade-in";
    }
    GameObject& missions = Panel("MissionsMenu");
    // The loading panel is counted from the end: in a panel of ten children it is number 8.
    // Exactly one sibling has to follow it.
    EXPECT_EQ(missions.Child(missions.ChildCount() - 2)->Name(), "LoadingPanel");
    EXPECT_FALSE(missions.Child(missions.ChildCount() - 2)->ActiveSelf());
    // Despite its name, this is the missions screen, which has a weapon icon of its own with the
    // notice as a sibling.
    auto& weapons = *missions.GetComponent<MissionsMenu>();
    EXPECT_EQ(weapons.weaponIcon->Object().Parent()->Child(layout::kNotOwnedNoticeChild)->Name(), "NotOwned");

    auto& welcome = *Panel("WelcomeMenu").GetComponent<WelcomeMenu>();
    EXPECT_EQ(welcome.rewards->Child(0)->Name(), "Reward1");
    EXPECT_FALSE(welcome.claimButton->Object().ActiveSelf());
    // Both cards carry both clips, so either clip can be played on either card.
    for (std::size_t r : {0u, 1u}) {
        auto* clips = welcome.rewards->Child(r)->GetComponent<Animation>();
        EXPECT_TRUE(clips->clips.contains("WelcomeReward1") && clips->clips.contains("WelcomeReward2"));
    }
}

// Every part a screen is handed at build time is the object at the place the scene keeps it.
TEST_F(MenuSceneTest, ScreensAreHandedThePartsAtTheirPlacesInTheScene)
{
    // Each case pairs the pointer a screen holds with the object found by walking the scene. They
    // are gathered first and compared in one loop at the end.
    struct Case {
        std::string part;
        const GameObject* handed;
        const GameObject* inScene;
    };
    std::vector<Case> cases;
    // Some screens keep a component where others keep the object. This brings both to an object,
    // and passes null through so that an unset part is reported by name at the end and doesn't
    // crash here.
    auto object = [](const Component* c) { return c ? &c->Object() : nullptr; };

    GameObject& main = Panel("MainMenu");
    const auto& mainMenu = *main.GetComponent<_MainMenu>();
    // The main menu holds its animated parts in two groups, two and then three. Laid end to end
    // they must follow the order of kAnimatedElements.
    const GameObject* animated[] = {mainMenu.firstAnimated[0], mainMenu.firstAnimated[1], mainMenu.thenAnimated[0],
                                    mainMenu.thenAnimated[1], mainMenu.thenAnimated[2]};
    for (std::size_t i = 0; i < std::size(animated); ++i)
        cases.push_back(
            {"main menu animated " + std::to_string(i), animated[i], main.Child(layout::kAnimatedElements[i])});

    GameObject& missionsPanel = Panel("MissionsMenu");
    const auto& missions = *missionsPanel.GetComponent<MissionsMenu>();
    cases.push_back({"missions content", missions.content, missionsPanel.Child(layout::kContentChild)});
    cases.push_back({"missions fade element", missions.fadeElement, missionsPanel.Child(layout::kFadeElementChild)});
    cases.push_back(
        {"missions loading panel", missions.loadingPanel, missionsPanel.Child(missionsPanel.ChildCount() - 2)});
    cases.push_back({"missions not-owned notice", missions.notOwnedNotice,
                     missions.weaponIcon->Object().Parent()->Child(layout::kNotOwnedNoticeChild)});
    // Entry m of missionButtons belongs to child m of the list, so index 0 is the first mission.
    // The two must be kept in the same order.
    for (std::size_t m = 0; m < missions.missionButtons.size(); ++m) {
        const GameObject& button = *missions.missions->Child(m);
        const auto& parts = missions.missionButtons[m];
        for (std::size_t h = 0; h < parts.highlight.size(); ++h)
            cases.push_back(
                {button.Name() + " highlight", parts.highlight[h], button.Child(layout::kHighlightChildren[h])});
        cases.push_back({button.Name() + " not won", parts.notWonMarker, button.Child(layout::kNotWonMarkerChild)});
        cases.push_back({button.Name() + " lock", parts.lock, button.Child(layout::kLockChild)});
    }

    const auto& weapons = *Panel("WeaponsMenu").GetComponent<WeaponsMenu>();
    cases.push_back({"price tag", weapons.priceTag, weapons.purchase->Object().Child(0)});
    cases.push_back({"purchase caption", object(weapons.purchaseCaption), weapons.purchase->Object().Child(1)});

    const auto& inventory = *Panel("InventoryMenu").GetComponent<InventoryMenu>();
    const GameObject& items = *inventory.inventoryItems;
    // The inventory's first two children are the tabs and the next two their panels, so a tab's
    // panel is two places on: 0 goes with 2, and 1 with 3.
    const std::pair<const InventoryMenu::Tab*, std::size_t> tabs[] = {{&inventory.weaponsTab, 0},
                                                                      {&inventory.gadgetsTab, 1}};
    for (auto [tab, at] : tabs) {
        cases.push_back({items.Child(at)->Name() + " tab", object(tab->button), items.Child(at)});
        cases.push_back({items.Child(at)->Name() + " caption", object(tab->caption), items.Child(at)->Child(0)});
        cases.push_back({items.Child(at)->Name() + " panel", tab->panel, items.Child(at + 2)});
    }
    for (std::size_t k = 0; k < inventory.weaponFooters.size(); ++k) {
        // The footer is found by name within its weapon entry, but its tag and text by position,
        // so those two must stay its first and second children.
        const GameObject* footer = items.Child(2)->Child(k)->FindChild("Footer");
        const auto& parts = inventory.weaponFooters[k];
        const std::string name = "weapon entry " + std::to_string(k + 1);
        cases.push_back({name + " footer", object(parts.background), footer});
        cases.push_back({name + " tag", parts.notOwned, footer->Child(0)});
        cases.push_back({name + " text", object(parts.text), footer->Child(1)});
    }
    for (std::size_t e = 0; e < inventory.ownedCounts.size(); ++e) {
        // The owned count has no fixed place: it is the first label found under the gadget's
        // entry. Another label placed ahead of it would be taken in its stead.
        const GameObject& entry = *items.Child(3)->Child(e);
        cases.push_back({entry.Name() + " count", object(inventory.ownedCounts[e]),
                         object(entry.GetComponentInChildren<Label>(true))});
    }

    GameObject& settingsPanel = Panel("SettingsMenu");
    const auto& settings = *settingsPanel.GetComponent<SettingsMenu>();
    cases.push_back({"settings window", settings.window, settingsPanel.Child(0)});
    // Each option's tick is its first child, and the ticks are held in the order of the options.
    for (std::size_t i = 0; i < settings.autoFireTicks.size(); ++i)
        cases.push_back(
            {"auto fire tick " + std::to_string(i), settings.autoFireTicks[i], settings.autoFire->Child(i)->Child(0)});
    for (std::size_t i = 0; i < settings.qualityTicks.size(); ++i)
        cases.push_back({"quality tick " + std::to_string(i), settings.qualityTicks[i],
                         settings.graphicsQuality->Child(i)->Child(0)});

    const auto& rewards = *Panel("RewardsMenu").GetComponent<RewardsMenu>();
    for (std::size_t d = 0; d < rewards.rewards.size(); ++d) {
        const GameObject& card = *rewards.rewards[d];
        // A reward card's highlight is its first child and the received mark its last, whatever
        // lies between. A child added at the end of a card would be taken for the mark.
        cases.push_back({card.Name() + " highlight", rewards.highlights[d], card.Child(0)});
        cases.push_back({card.Name() + " received", rewards.receivedMarks[d], card.Child(card.ChildCount() - 1)});
    }

    const auto& welcome = *Panel("WelcomeMenu").GetComponent<WelcomeMenu>();
    for (std::size_t r = 0; r < welcome.rewardCards.size(); ++r)
        cases.push_back({"welcome reward " + std::to_string(r), welcome.rewardCards[r], welcome.rewards->Child(r)});

    // Null is checked apart, since a part that is unset on the screen and absent from the scene
    // would otherwise count as equal. Neither check stops the loop, so one run names each part
    // that is out of place.
    for (const Case& c : cases) {
        EXPECT_NE(c.handed, nullptr) << c.part;
        EXPECT_EQ(c.handed, c.inScene) << c.part;
    }
}

}  // namespace
}  // namespace sl::test
