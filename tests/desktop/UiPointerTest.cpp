/*
 * Drives a UiPointer with window presses, typed text and focus moves, and checks what reaches the
 * widgets of one small canvas. The fixture builds a new engine and canvas for each test; results
 * are read back from the widgets, from the click counter or from what Look reports as focused.
 * Order matters in the calls: a button clicks on the release that follows a press, a slider
 * follows moves only between the two, and typed text needs a tap on the field first.
 */
#include <gtest/gtest.h>

#include "desktop/UiPointer.h"
#include "engine/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl::test {
namespace {

// A canvas at its reference size, so one window pixel is one canvas unit: a
// button in the middle, a name field above it, a slider below, and a panel
// that covers the screen, hidden until a test shows it.
struct UiPointerTest : ::testing::Test {
    // Declared before the pointer, which is built from it and is destroyed before it.
    Engine world;
    UiPointer pointer{world};
    Button* button = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;
    GameObject* cover = nullptr;
    int clicks = 0;

    static GameObject& Element(GameObject& parent, const char* name, Vec2 at, Vec2 size)
    {
        GameObject& o = parent.CreateChild(name);
        o.AddComponent<RectLayout>().size = size;
        o.transform.anchoredPosition = at;
        return o;
    }

    UiPointerTest()
    {
        GameObject& canvas = world.CreateRoot("Canvas");
        canvas.AddComponent<Canvas>();
        field = &Element(canvas, "Name", {0, 200}, {400, 80}).AddComponent<InputField>();
        // Low enough for the typing test to run into: "VIPERS" loses its last letter.
        field->characterLimit = 5;
        button = &Element(canvas, "Go", {0, 0}, {200, 100}).AddComponent<Button>();
        button->onClick.Bind([this](GameObject&) { ++clicks; });
        slider = &Element(canvas, "Volume", {0, -200}, {400, 40}).AddComponent<Slider>();
        cover = &canvas.CreateChild("Cover", false);
        cover->AddComponent<RectLayout>().Stretch().blocksClicks = true;
        // At() relies on this size: the canvas origin is the middle pixel (960, 540) and y is
        // flipped, so canvas (0, 200) becomes window (960, 340).
        pointer.SetViewport(1920, 1080);
    }

    // The window pixel of a canvas point.
    static Vec2 At(float x, float y) { return {x + 960.0f, 540.0f - y}; }
    void Tap(float x, float y)
    {
        pointer.PointerDown(At(x, y));
        pointer.PointerUp(At(x, y));
    }
};

TEST_F(UiPointerTest, AClickReachesTheButtonUnderThePointerOnlyWhenPressAndReleaseAreOnIt)
{
    // The button spans -100 to 100 across and -50 to 50 up, so this lands just inside a corner,
    // while x = 150 below misses it.
    Tap(90, 40);
    EXPECT_EQ(clicks, 1);
    pointer.PointerDown(At(0, 0));
    pointer.PointerUp(At(300, 0));
    EXPECT_EQ(clicks, 1) << "let go beside the button";
    Tap(150, 0);
    EXPECT_EQ(clicks, 1) << "beside the button";
    button->interactable = false;
    Tap(0, 0);
    EXPECT_EQ(clicks, 1) << "not interactable";
}

TEST_F(UiPointerTest, APanelInFrontTakesThePointerAndNothingBehindItActs)
{
    cover->SetActive(true);
    EXPECT_TRUE(pointer.PointerDown(At(0, 0))) << "the press landed on the interface";
    pointer.PointerUp(At(0, 0));
    // On the slider, which would go to (-150 + 200) / 400 = 0.125 if the cover let the press
    // through.
    Tap(-150, -200);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_FALSE(pointer.ClickFirst({"Go"})) << "nor from the keyboard";
    cover->SetActive(false);
    EXPECT_TRUE(pointer.ClickFirst({"Go"}));
    EXPECT_FALSE(pointer.PointerDown(At(700, 400))) << "empty canvas: the press is the game's";
}

TEST_F(UiPointerTest, ASliderFollowsTheDragAcrossItsWidth)
{
    pointer.PointerDown(At(-200, -200));
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    // The value is the share of the width left of the pointer: (100 + 200) / 400 = 0.75. The
    // height no longer counts once the slider is held.
    pointer.PointerMove(At(100, -260));  // dragging on, off the slider's height
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    pointer.PointerMove(At(900, -200));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "clamped at the end";
    pointer.PointerUp(At(900, -200));
    pointer.PointerMove(At(-200, -200));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "released";
}

TEST_F(UiPointerTest, TypingGoesToTheFieldTappedWithinItsLimitAndBackspaceTakesWholeCharacters)
{
    pointer.Type("X");
    EXPECT_EQ(field->Text(), "") << "no field tapped yet";
    Tap(0, 200);
    ASSERT_TRUE(pointer.Editing());
    pointer.Type("VIPERS");
    EXPECT_EQ(field->Text(), "VIPER");
    pointer.Backspace();
    // Makes five characters but six bytes, so the limit counts characters, and the next Backspace
    // has to remove both bytes.
    pointer.Type("\xC3\xA9");  // é, two bytes
    EXPECT_EQ(field->Text(), "VIPE\xC3\xA9");
    pointer.Backspace();
    EXPECT_EQ(field->Text(), "VIPE");
    Tap(700, 400);
    EXPECT_FALSE(pointer.Editing()) << "a tap elsewhere ends the typing";
}

TEST_F(UiPointerTest, TheFocusMovesBetweenWidgetsAndEnterPressesTheFocusedButton)
{
    pointer.MoveFocus({0, -1});
    EXPECT_EQ(pointer.Look(false).focused, &field->Object()) << "the first focus is the top widget";
    pointer.MoveFocus({0, -1});
    EXPECT_EQ(pointer.Look(false).focused, &button->Object());
    pointer.Activate();
    EXPECT_EQ(clicks, 1);
    pointer.MoveFocus({0, -1});
    EXPECT_EQ(pointer.Look(false).focused, &slider->Object());
    pointer.MoveFocus({1, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 0.05f) << "left and right move a focused slider";
    button->interactable = false;
    // Up from the slider the nearest widget is the button; with it disabled the focus goes on to
    // the field.
    pointer.MoveFocus({0, 1});
    EXPECT_EQ(pointer.Look(false).focused, &field->Object()) << "a button that can't be pressed is passed over";
}

}  // namespace
}  // namespace sl::test
