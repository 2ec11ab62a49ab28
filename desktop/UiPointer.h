#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "render/UiCanvas.h"

namespace sl {

class World;
class Component;
class Button;
class Slider;
class InputField;
class ScrollArea;

// The player's hands on the user interface: the pointer (mouse or finger) on
// buttons, sliders and input fields, typing into a field, and focus moved
// between the widgets with the arrows or the D-pad. The topmost widget or
// blocking panel under the pointer takes it; a click reaches a button exactly
// as the script command `click` does. A press in a scroll area that moves
// past a few pixels drags the list instead, and clicks nothing.
class UiPointer {
public:
    explicit UiPointer(World& world) : world_(world) {}

    // Window pixels of the drawable, for mapping the pointer onto the canvases.
    void SetViewport(int pixelWidth, int pixelHeight);

    void PointerMove(Vec2 pixel);
    // True when the press landed on the user interface (a widget or a blocking panel).
    bool PointerDown(Vec2 pixel);
    void PointerUp(Vec2 pixel);
    void PointerLeft();
    // The mouse wheel over a scroll area: notches up (positive) bring the list's start into view.
    void Wheel(Vec2 pixel, float notches);

    bool Editing() const { return editing_.Get() != nullptr; }
    void Type(std::string_view utf8);
    void Backspace();
    void StopEditing();

    // Moves the focus to the nearest widget in this direction (y up).
    void MoveFocus(Vec2 direction);
    // Enter / A: presses the focused widget; false when nothing has the focus.
    bool Activate();
    // Clicks the first of these buttons the player could click now; false when none.
    bool ClickFirst(std::initializer_list<std::string_view> names);
    // The button the player could click now with this name, or null.
    Button* Clickable(std::string_view name) const;

    UiLook Look(bool caretShown) const;

private:
    struct Hit {
        Component* widget = nullptr;   // null: nothing, or a blocking panel
        ScrollArea* scroll = nullptr;  // the scroll area the widget (or nothing) lies in
        bool onInterface = false;
    };
    Hit HitTest(Vec2 pixel) const;
    Vec2 ToCanvas(const GameObject& element, Vec2 pixel) const;
    void DragSlider(Slider& slider, Vec2 pixel);
    void DragScroll(Vec2 pixel);
    void ScrollIntoView(const GameObject& widget);
    bool Reachable(const Component& widget) const;

    World& world_;
    int width_ = 1;
    int height_ = 1;
    Ref<Component> hovered_;
    Ref<Component> pressed_;
    Ref<Component> focused_;
    Ref<InputField> editing_;
    Ref<ScrollArea> scrollPressed_;  // the scroll area under the press, which a drag moves
    bool scrolling_ = false;
    Vec2 pressPixel_;
    Vec2 lastPixel_;
};

}  // namespace sl
