/*
 * Turns pointer pixels, focus moves and typed text into changes on the widgets of the world's
 * canvases. SetViewport has to supply the window size first, because hit tests and layout queries
 * work from it. A press remembers the widget and scroll area that HitTest finds; later moves drag
 * a slider or turn the press into a list drag, and the release clicks a button still under the
 * pointer. The focus is kept apart from the press: MoveFocus chooses a widget and Activate uses
 * it. Both routes set the same edited field, which Type and Backspace change.
 */
#include "desktop/UiPointer.h"

#include <cmath>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

namespace {

// Gives the widget whether or not it is live; callers check that themselves. An object carrying
// several kinds counts as the first one found here.
Component* WidgetOn(const GameObject& o)
{
    if (auto* b = o.GetComponent<Button>()) return b;
    if (auto* s = o.GetComponent<Slider>()) return s;
    if (auto* f = o.GetComponent<InputField>()) return f;
    return nullptr;
}

// A zero size means the element has no canvas above it. Reachable refuses such an element, and the
// scale calculations divide by 1 instead of 0.
Vec2 CanvasSizeOf(const GameObject& element, int width, int height)
{
    GameObject* root = CanvasRootOf(element);
    const Canvas* canvas = root ? root->GetComponent<Canvas>() : nullptr;
    return canvas ? UiCanvas::CanvasSizeFor(*canvas, width, height) : Vec2{};
}

// Window pixels a press moves before it is a drag of the list rather than a click.
constexpr float kDragStart = 10.0f;
// Canvas units the list moves for one notch of the wheel.
constexpr float kWheelStep = 160.0f;

// An element counts as under itself, so a widget on the scroll area's own object keeps the area.
bool IsUnder(const GameObject& element, const GameObject& ancestor)
{
    for (const GameObject* o = &element; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

// Drops the last UTF-8 character.
void PopCharacter(std::string& text)
{
    while (!text.empty()) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so bytes go until one of another form
        // has been removed. For C3 A9 the A9 goes first, then the lead byte C3 ends the loop.
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) break;
    }
}

}  // namespace

void UiPointer::SetViewport(int pixelWidth, int pixelHeight)
{
    // Keeps both sides at least 1, so the pixel scale that ToCanvas divides by stays above zero.
    width_ = pixelWidth > 0 ? pixelWidth : 1;
    height_ = pixelHeight > 0 ? pixelHeight : 1;
}

// Canvas coordinates have their origin in the centre and y up, while pixels start at the top left
// with y down. With a 1920 by 1080 canvas in a 960 by 540 window the scale is 0.5, and pixel (0,
// 0) becomes (-960, 540).
Vec2 UiPointer::ToCanvas(const GameObject& element, Vec2 pixel) const
{
    const Vec2 size = CanvasSizeOf(element, width_, height_);
    const float scale = width_ / (size.x > 0 ? size.x : 1.0f);
    return {pixel.x / scale - size.x * 0.5f, size.y * 0.5f - pixel.y / scale};
}

UiPointer::Hit UiPointer::HitTest(Vec2 pixel) const
{
    Hit hit;
    // Later roots overwrite the hit of earlier ones, so they count as lying in front.
    for (auto& root : world_.Roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !root->ActiveSelf()) continue;
        const Vec2 size = UiCanvas::CanvasSizeFor(*canvas, width_, height_);
        const Vec2 at = ToCanvas(*root, pixel);
        // Drawn back to front, so the last element under the pointer is the one in front.
        ForEachLayoutElement(*root, size, [&](GameObject& o, const LayoutBox& box) {
            // A part of an element cut off by its clip rectangle takes no pointer.
            if (!box.rect.Contains(at) || (box.clip && !box.clip->Contains(at))) return;
            const RectLayout* layout = o.GetComponent<RectLayout>();
            Component* widget = WidgetOn(o);
            // Whatever takes the pointer in front of a scroll area, outside it, hides the area too.
            ScrollArea* scroll = hit.scroll && IsUnder(o, hit.scroll->Object()) ? hit.scroll : nullptr;
            if (auto* area = o.GetComponent<ScrollArea>(); area && area->IsLive()) hit = {nullptr, area, true};
            if (widget && widget->IsLive())
                hit = {widget, scroll, true};
            else if (layout && layout->blocksClicks)
                hit = {nullptr, scroll, true};
        });
    }
    return hit;
}

void UiPointer::PointerMove(Vec2 pixel)
{
    if (Component* pressed = pressed_.Get())
        if (auto* slider = dynamic_cast<Slider*>(pressed)) DragSlider(*slider, pixel);
    // Runs after the slider, and may clear pressed_ once the press has become a drag.
    DragScroll(pixel);
    hovered_ = HitTest(pixel).widget;
}

void UiPointer::DragScroll(Vec2 pixel)
{
    ScrollArea* area = scrollPressed_.Get();
    if (!area) return;
    const Vec2 moved = pixel - pressPixel_;
    // Once scrolling has begun the threshold no longer applies, so moving back near the press
    // point still scrolls.
    if (!scrolling_ && std::hypot(moved.x, moved.y) <= kDragStart) return;
    scrolling_ = true;
    pressed_ = nullptr;  // the press became a drag: the button under it is not clicked
    const Vec2 size = CanvasSizeOf(area->Object(), width_, height_);
    const float scale = width_ / (size.x > 0 ? size.x : 1.0f);
    // lastPixel_ still holds the press point on the first step, so the list catches up with the
    // distance covered before the threshold.
    const Vec2 step = pixel - lastPixel_;
    ScrollBy(*area, {step.x / scale, -step.y / scale}, size);
    lastPixel_ = pixel;
}

void UiPointer::Wheel(Vec2 pixel, float notches)
{
    ScrollArea* area = HitTest(pixel).scroll;
    if (!area || notches == 0.0f) return;
    const float by = notches * kWheelStep;
    // A sideways list moves right to show its start; an upright one moves down.
    ScrollBy(*area, {area->horizontal ? by : 0.0f, area->horizontal ? 0.0f : -by},
             CanvasSizeOf(area->Object(), width_, height_));
}

bool UiPointer::PointerDown(Vec2 pixel)
{
    const Hit hit = HitTest(pixel);
    pressed_ = hit.widget;
    hovered_ = hit.widget;
    // A slider takes the drag itself.
    scrollPressed_ = dynamic_cast<Slider*>(hit.widget) ? nullptr : hit.scroll;
    scrolling_ = false;
    pressPixel_ = pixel;
    lastPixel_ = pixel;
    // Pressing anything other than an input field, even empty space, ends the editing.
    if (auto* field = dynamic_cast<InputField*>(hit.widget)) {
        editing_ = field;
    } else {
        StopEditing();
    }
    // The slider jumps to the pressed point at once, without waiting for a move.
    if (auto* slider = dynamic_cast<Slider*>(hit.widget)) DragSlider(*slider, pixel);
    return hit.onInterface;
}

void UiPointer::PointerUp(Vec2 pixel)
{
    // The press state is cleared before Click runs, so whatever the click sets off finds no press
    // in progress. A press that became a list drag has already lost its widget and clicks nothing.
    Component* pressed = pressed_.Get();
    pressed_ = nullptr;
    scrollPressed_ = nullptr;
    scrolling_ = false;
    auto* button = dynamic_cast<Button*>(pressed);
    if (button && HitTest(pixel).widget == button) button->Click();
}

// Only the hover goes; a press in progress stays until PointerUp.
void UiPointer::PointerLeft() { hovered_ = nullptr; }

void UiPointer::DragSlider(Slider& slider, Vec2 pixel)
{
    const auto box = LayoutOf(slider.Object(), CanvasSizeOf(slider.Object(), width_, height_));
    if (!box || box->rect.Size().x <= 0) return;
    // The share of the width left of the pointer, held to 0..1 when the pointer runs past an end.
    // A box from -100 to 100 with the pointer at 50 gives 0.75, which on a range of 0 to 10 sets
    // 7.5.
    const float t = std::clamp((ToCanvas(slider.Object(), pixel).x - box->rect.min.x) / box->rect.Size().x, 0.0f, 1.0f);
    slider.SetValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

void UiPointer::Type(std::string_view utf8)
{
    if (InputField* field = editing_.Get()) field->SetText(field->Text() + std::string(utf8));
}

void UiPointer::Backspace()
{
    InputField* field = editing_.Get();
    if (!field || field->Text().empty()) return;
    std::string text = field->Text();
    PopCharacter(text);
    field->SetText(text);
}

void UiPointer::StopEditing() { editing_ = nullptr; }

// Tells whether focus and clicks by name may use the widget: live, interactable if a button, on a
// canvas, larger than half a unit each way and not behind a blocking panel.
bool UiPointer::Reachable(const Component& widget) const
{
    if (!widget.IsLive()) return false;
    if (auto* button = dynamic_cast<const Button*>(&widget); button && !button->interactable) return false;
    const GameObject& o = widget.Object();
    const Vec2 size = CanvasSizeOf(o, width_, height_);
    if (size.x <= 0) return false;
    const auto box = LayoutOf(o, size);
    return box && box->rect.Size().x > 0.5f && box->rect.Size().y > 0.5f && !BehindBlockingPanel(o, size);
}

void UiPointer::MoveFocus(Vec2 direction)
{
    Component* current = focused_.Get();
    if (current && !Reachable(*current)) current = nullptr;
    // A purely sideways move on a focused slider changes its value by a twentieth of its range and
    // leaves the focus where it is.
    if (auto* slider = dynamic_cast<Slider*>(current); slider && direction.x != 0 && direction.y == 0) {
        slider->SetValue(slider->Value() + direction.x * 0.05f * (slider->maxValue - slider->minValue));
        return;
    }
    Vec2 from{0, -1e6f};
    // The layout can be dereferenced unchecked because Reachable has just found a box for this
    // widget.
    if (current) from = LayoutOf(current->Object(), CanvasSizeOf(current->Object(), width_, height_))->rect.Center();
    Component* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (auto& root : world_.Roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !root->ActiveSelf()) continue;
        ForEachLayoutElement(
            *root, UiCanvas::CanvasSizeFor(*canvas, width_, height_), [&](GameObject& o, const LayoutBox& box) {
                Component* widget = WidgetOn(o);
                if (!widget || widget == current || !Reachable(*widget)) return;
                const Vec2 d = box.rect.Center() - from;
                const float along = current ? d.x * direction.x + d.y * direction.y : 0.0f;
                // Widgets level with the focus or behind it are no candidates.
                if (current && along <= 1.0f) return;
                // Sideways offset counts double, favouring widgets straight ahead. Moving right,
                // one 100 ahead and 30 off costs 160, so one 150 straight ahead wins.
                const float across = std::fabs(d.x * direction.y - d.y * direction.x);
                // Without a focus yet, start at the top left widget.
                const float cost = current ? along + across * 2.0f : -box.rect.Center().y * 4.0f + box.rect.Center().x;
                if (cost < bestCost) {
                    bestCost = cost;
                    best = widget;
                }
            });
    }
    if (!best) return;
    focused_ = best;
    ScrollIntoView(best->Object());
}

// A widget focused from the keyboard or the gamepad inside a scrolled list is brought into its viewport.
void UiPointer::ScrollIntoView(const GameObject& widget)
{
    for (GameObject* o = widget.Parent(); o; o = o->Parent()) {
        auto* area = o->GetComponent<ScrollArea>();
        // Only the nearest live scroll area moves; outer ones stay as they are.
        if (!area || !area->IsLive()) continue;
        const Vec2 size = CanvasSizeOf(widget, width_, height_);
        const auto view = LayoutOf(*o, size);
        const auto box = LayoutOf(widget, size);
        if (!view || !box) return;
        // Gives the smallest move that brings the widget inside the view, or 0 if it fits already.
        // A widget from 120 to 160 in a view from -100 to 100 moves by -60.
        auto shift = [](float low, float high, float viewLow, float viewHigh) {
            if (low < viewLow) return viewLow - low;
            if (high > viewHigh) return viewHigh - high;
            return 0.0f;
        };
        ScrollBy(*area,
                 {shift(box->rect.min.x, box->rect.max.x, view->rect.min.x, view->rect.max.x),
                  shift(box->rect.min.y, box->rect.max.y, view->rect.min.y, view->rect.max.y)},
                 size);
        return;
    }
}

bool UiPointer::Activate()
{
    Component* current = focused_.Get();
    // The focused widget may have been hidden or covered since it was chosen, so it is tested
    // again here.
    if (!current || !Reachable(*current)) return false;
    if (auto* button = dynamic_cast<Button*>(current)) button->Click();
    if (auto* field = dynamic_cast<InputField*>(current)) editing_ = field;
    return true;
}

Button* UiPointer::Clickable(std::string_view name) const
{
    Button* found = nullptr;
    world_.ForEachActive([&](GameObject& o) {
        // The walk goes on after a match, so this test keeps the first one. A button of the same
        // name that can't be reached is passed over.
        if (found || o.Name() != name) return;
        if (auto* b = o.GetComponent<Button>(); b && Reachable(*b)) found = b;
    });
    return found;
}

bool UiPointer::ClickFirst(std::initializer_list<std::string_view> names)
{
    // Order is priority: the first name with a reachable button decides the result, and later
    // names are not tried even if its Click returns false.
    for (std::string_view name : names)
        if (Button* button = Clickable(name)) return button->Click();
    return false;
}

UiLook UiPointer::Look(bool caretShown) const
{
    auto objectOf = [](const Component* c) -> const GameObject* { return c ? &c->Object() : nullptr; };
    UiLook look;
    look.hovered = objectOf(hovered_.Get());
    look.pressed = objectOf(pressed_.Get());
    look.focused = objectOf(focused_.Get());
    look.editing = objectOf(editing_.Get());
    look.caretShown = caretShown;
    return look;
}

}  // namespace sl
