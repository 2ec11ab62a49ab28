#include <gtest/gtest.h>

#include "desktop/UiPointer.h"
#include "engine/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl::test {
namespace {

// A canvas at its reference size (one window pixel is one canvas unit) with a
// sideways list: a 400 wide viewport in the middle and six 100 wide buttons
// 150 apart in it, the first at the viewport's left edge, so the list reaches
// 450 units past the viewport's right edge.
struct ScrollAreaTest : ::testing::Test {
    Engine world;
    UiPointer pointer{world};
    ScrollArea* area = nullptr;
    GameObject* list = nullptr;
    GameObject* cover = nullptr;
    int clicks = 0;

    ScrollAreaTest()
    {
        GameObject& canvas = world.CreateRoot("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& viewport = canvas.CreateChild("Viewport");
        auto& view = viewport.AddComponent<RectLayout>();
        view.size = {400, 100};
        view.clipsChildren = true;
        list = &viewport.CreateChild("List");
        list->AddComponent<RectLayout>().Pin({0.0f, 0.5f});
        for (int i = 0; i < 6; ++i) {
            GameObject& entry = list->CreateChild("Entry" + std::to_string(i));
            entry.AddComponent<RectLayout>().size = {100, 100};
            entry.transform.anchoredPosition = {50.0f + i * 150.0f, 0.0f};
            entry.AddComponent<Button>().onClick.Bind([this](GameObject&) { ++clicks; });
        }
        area = &viewport.AddComponent<ScrollArea>();
        area->content = list;
        cover = &canvas.CreateChild("Cover", false);
        cover->AddComponent<RectLayout>().Stretch().blocksClicks = true;
        pointer.SetViewport(1920, 1080);
    }

    static Vec2 At(float x, float y) { return {x + 960.0f, 540.0f - y}; }
    float Offset() const { return list->transform.anchoredPosition.x; }
    // Presses at a canvas point, moves sideways in small steps, lets go.
    void Drag(float x, float dx)
    {
        pointer.PointerDown(At(x, 0));
        for (int i = 1; i <= 4; ++i) pointer.PointerMove(At(x + dx * i / 4, 0));
        pointer.PointerUp(At(x + dx, 0));
    }
};

TEST_F(ScrollAreaTest, ADragMovesTheListWithThePointerAndClicksNothing)
{
    Drag(-150, -120);  // starts on the first entry
    EXPECT_FLOAT_EQ(Offset(), -120.0f);
    EXPECT_EQ(clicks, 0) << "the press became a drag";
    Drag(-150, 6);  // a jitter short of a drag is still a click
    EXPECT_FLOAT_EQ(Offset(), -120.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollAreaTest, TheListStopsAtItsEnds)
{
    struct Case {
        float dx;
        float offset;
        const char* why;
    };
    const Case cases[] = {
        {200, 0, "the first entry already sits at the left edge"},
        {-2000, -450, "the last entry stops at the right edge"},
        {100, -350, "and back again"},
    };
    for (const Case& c : cases) {
        Drag(0, c.dx);
        EXPECT_FLOAT_EQ(Offset(), c.offset) << c.why;
    }
}

TEST_F(ScrollAreaTest, TheWheelScrollsTheListUnderThePointerOnly)
{
    pointer.Wheel(At(0, 0), -1);
    EXPECT_FLOAT_EQ(Offset(), -160.0f);
    pointer.Wheel(At(0, 300), -1);
    EXPECT_FLOAT_EQ(Offset(), -160.0f) << "outside the viewport";
    pointer.Wheel(At(0, 0), 5);
    EXPECT_FLOAT_EQ(Offset(), 0.0f) << "up brings the start back, no further";
}

TEST_F(ScrollAreaTest, TheGamesOwnMoveStaysAndThePlayerScrollsOnFromIt)
{
    list->transform.anchoredPosition.x = -600.0f;  // past the end, as a menu may put it
    Drag(0, -50);
    EXPECT_FLOAT_EQ(Offset(), -600.0f) << "no further past the end";
    Drag(0, 100);
    EXPECT_FLOAT_EQ(Offset(), -500.0f);
}

TEST_F(ScrollAreaTest, APanelInFrontOfTheListKeepsItStill)
{
    cover->SetActive(true);
    Drag(0, -200);
    pointer.Wheel(At(0, 0), -1);
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
}

TEST_F(ScrollAreaTest, EntriesScrolledOutOfTheViewportTakeNoPress)
{
    Drag(0, -300);
    pointer.PointerDown(At(-150, 0));  // the third entry, scrolled to where the first was
    pointer.PointerUp(At(-150, 0));
    EXPECT_EQ(clicks, 1);
    pointer.PointerDown(At(-250, 0));  // the second entry's edge, cut off left of the viewport
    pointer.PointerUp(At(-250, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollAreaTest, AnEntryFocusedFromTheGamepadIsScrolledIntoView)
{
    for (int i = 0; i < 4; ++i) pointer.MoveFocus({1, 0});
    EXPECT_EQ(pointer.Look(false).focused, list->FindChild("Entry3"));
    EXPECT_FLOAT_EQ(Offset(), -150.0f) << "its right edge at the viewport's";
    for (int i = 0; i < 2; ++i) pointer.MoveFocus({-1, 0});
    EXPECT_FLOAT_EQ(Offset(), -150.0f) << "Entry1 is in view as it is";
    pointer.MoveFocus({-1, 0});
    EXPECT_FLOAT_EQ(Offset(), 0.0f) << "Entry0's left edge at the viewport's";
}

}  // namespace
}  // namespace sl::test
