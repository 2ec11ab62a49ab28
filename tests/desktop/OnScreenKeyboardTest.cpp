#include <gtest/gtest.h>

#include "desktop/OnScreenKeyboard.h"
#include "desktop/UiPointer.h"
#include "engine/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl::test {
namespace {

TEST(OnScreenKeyboard, TheSelectionMovesToTheNearestKeyAndWrapsRound)
{
    struct Case {
        Vec2 move;
        std::string_view key;
    };
    // From "1", the first key of the digits row.
    const Case cases[] = {
        {{-1, 0}, "0"},  // left from the start of the row wraps to its end
        {{1, 0}, "1"},   // and back
        {{0, -1}, "Q"},  // down a row
        {{0, -1}, "A"},  // the half-key indent: Q's nearest below is A
        {{0, -1}, "Z"},
        {{-1, 0}, "DONE"},  // the last row ends with the wide keys
        {{-1, 0}, "DEL"},
        {{0, 1}, "K"},  // up from the wide key to the nearest letter
        {{0, -1}, "DEL"},
        {{0, -1}, "8"},  // down from the last row wraps to the top
        {{0, 1}, OnScreenKeyboard::kDelete},
        {{1, 0}, OnScreenKeyboard::kDone},
    };
    OnScreenKeyboard keyboard;
    for (const Case& c : cases) {
        keyboard.Move(c.move);
        EXPECT_EQ(keyboard.Selected().caption, c.key) << c.move.x << "," << c.move.y;
    }
}

TEST(OnScreenKeyboard, KeysTypeIntoTheEditedFieldDeleteAndEnd)
{
    Engine world;
    GameObject& canvas = world.CreateRoot("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& name = canvas.CreateChild("Name");
    name.AddComponent<RectLayout>().size = {400, 80};
    auto& field = name.AddComponent<InputField>();
    UiPointer pointer(world);
    pointer.SetViewport(1920, 1080);
    pointer.MoveFocus({0, -1});
    pointer.Activate();  // A on the focused field starts the editing
    ASSERT_TRUE(pointer.Editing());

    OnScreenKeyboard keyboard;
    keyboard.Press(pointer);  // "1"
    keyboard.Move({0, -1});
    keyboard.Press(pointer);  // "Q"
    EXPECT_EQ(field.Text(), "1Q");
    for (Vec2 move : {Vec2{0, -1}, Vec2{0, -1}, Vec2{-1, 0}, Vec2{-1, 0}}) keyboard.Move(move);
    ASSERT_EQ(keyboard.Selected().caption, OnScreenKeyboard::kDelete);
    keyboard.Press(pointer);
    EXPECT_EQ(field.Text(), "1");
    keyboard.Move({1, 0});
    keyboard.Press(pointer);
    EXPECT_FALSE(pointer.Editing()) << "done";
    keyboard.Move({-1, 0});
    keyboard.Move({-1, 0});
    keyboard.Press(pointer);
    EXPECT_EQ(field.Text(), "1") << "keys do nothing once the editing is over";
}

}  // namespace
}  // namespace sl::test
