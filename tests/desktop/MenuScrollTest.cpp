/*
 * Drives the loaded menu scene through UiPointer and checks that a drag or the wheel moves the
 * mission list and the reward strip. Targets are found by laying out an element and turning its
 * centre into a pixel, so the layout size and the viewport must both stay 1920 by 1080.
 */
#include "desktop/UiPointer.h"
#include "menus/RewardsMenu.h"
#include "platform/Layout.h"
#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

// The menu scene's own lists under the player's pointer, at the canvas's reference size.
struct MenuScrollTest : MenuSceneFixture {
    UiPointer pointer{world};

    void SetUp() override
    {
        ReturningPlayer();
        Load();
        pointer.SetViewport(1920, 1080);
    }
    Vec2 PixelOf(const GameObject& element) const
    {
        const Vec2 centre = LayoutOf(element, {1920, 1080})->rect.Center();
        // Layout has its origin in the middle with y up, pixels start at the top left with y down.
        // A centre at (-300, 200) becomes (660, 340).
        return {centre.x + 960.0f, 540.0f - centre.y};
    }
};

TEST_F(MenuScrollTest, DraggingTheMissionListScrollsItWithoutChoosingAMission)
{
    Open("Play");
    GameObject& list = *Panel("MissionsMenu").GetComponent<MissionsMenu>()->missions;
    const float start = list.transform.anchoredPosition.x;
    const std::string objective = Text("Objective");
    const Vec2 from = PixelOf(*list.FindChild("Level2"));
    pointer.PointerDown(from);
    pointer.PointerMove(from + Vec2{-300, 0});
    // Both moves are measured from the press, so the list travels 700 in total and not 1000.
    pointer.PointerMove(from + Vec2{-700, 0});
    pointer.PointerUp(from + Vec2{-700, 0});
    EXPECT_FLOAT_EQ(list.transform.anchoredPosition.x, start - 700.0f);
    EXPECT_EQ(Text("Objective"), objective) << "the press on Level2 became a drag";

    ASSERT_TRUE(Click("Back"));
    Seconds(1.0);
    Open("Play");
    EXPECT_FLOAT_EQ(list.transform.anchoredPosition.x, start) << "the menu still puts its list in place";
}

TEST_F(MenuScrollTest, TheWheelMovesTheRewardStrip)
{
    Open("Rewards");
    GameObject& strip = *Panel("RewardsMenu").GetComponent<RewardsMenu>()->rewardContainer;
    const float start = strip.transform.anchoredPosition.x;
    // Two notches down must move the strip left; the exact distance is left open.
    pointer.Wheel(PixelOf(*strip.FindChild("Day1")), -2);
    EXPECT_LT(strip.transform.anchoredPosition.x, start);
}

}  // namespace
}  // namespace sl::test
