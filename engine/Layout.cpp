/*
 * Turns the anchors, sizes, pivots and scales of interface elements into rectangles on a canvas
 * whose origin is its centre. A Frame is carried from the canvas root downwards, and ChildFrame
 * derives the next one from the parent's frame and the element's layout. ForEachLayoutElement does
 * this for the whole tree in drawing order, while LayoutOf does it for the single chain of parents
 * above one element. Scrolling and the blocking test are built on those two. Nothing is cached, so
 * results follow the current transforms, and callers must pass the same canvas size throughout to
 * get matching boxes.
 */
#include "platform/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/PictureFiles.h"
#include "platform/Widgets.h"

namespace sl {

namespace {

struct Frame {
    Rect local;              // in the parent's unscaled units
    Vec2 scale{1.0f, 1.0f};  // parent's units to canvas units
    Vec2 offset;
};

// Each axis has its own factor, so a pivot can be used directly as t.
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Without a size of its own an element is as large as its picture, so art keeps its drawn size.
Vec2 PictureSize(const GameObject& element)
{
    const Image* image = element.GetComponent<Image>();
    if (!image || !image->picture || !image->picture->HasPixels()) return {};
    return {float(image->picture->Width()), float(image->picture->Height())};
}

Rect PlaceIn(const Rect& parent, const GameObject& element)
{
    static const RectLayout kPoint;
    const RectLayout* layout = element.GetComponent<RectLayout>();
    if (!layout) layout = &kPoint;
    const Vec2 parentSize = parent.Size();
    const Vec2 anchorLow = parent.min + Mul(layout->anchorMin, parentSize);
    const Vec2 anchorHigh = parent.min + Mul(layout->anchorMax, parentSize);
    // The layout's size is added to the span between the anchors. In a parent 100 wide, anchors 0
    // and 1 with size -20 give 80, while equal anchors with size 80 give 80 whatever the parent's
    // width.
    Vec2 size = (anchorHigh - anchorLow) + layout->size;
    // The picture's size steps in only when both axes are zero; an element with one zero axis
    // keeps it.
    if (size.x == 0.0f && size.y == 0.0f) size = PictureSize(element);
    // The pivot names both a point between the anchors and a point in the element, and the two are
    // laid on each other before anchoredPosition shifts them.
    const Vec2 pivotAt = Lerp(anchorLow, anchorHigh, layout->pivot) + element.transform.anchoredPosition;
    const Vec2 min = pivotAt - Mul(size, layout->pivot);
    return {min, min + size};
}

Vec2 PivotOf(const Rect& rect, const GameObject& element)
{
    const RectLayout* layout = element.GetComponent<RectLayout>();
    return Lerp(rect.min, rect.max, layout ? layout->pivot : Vec2{0.5f, 0.5f});
}

// The element's own frame: its rectangle scaled about its pivot, then mapped by the parent's frame.
Frame ChildFrame(const Frame& parent, const GameObject& element)
{
    Frame frame;
    frame.local = PlaceIn(parent.local, element);
    const Vec2 pivot = PivotOf(frame.local, element);
    const Vec3 scale = element.transform.LocalScale();
    const Vec2 own{scale.x, scale.y};
    // p -> parent(pivot + (p - pivot) * own)
    frame.scale = Mul(parent.scale, own);
    // The offset keeps the pivot in place under scaling. With pivot 10, own scale 2 and an
    // identity parent it is 10 - 20 = -10, so the point 10 maps to 20 - 10 = 10 again.
    frame.offset = Mul(parent.scale, pivot - Mul(pivot, own)) + parent.offset;
    return frame;
}

LayoutBox BoxOf(const Frame& frame)
{
    Vec2 a = Mul(frame.local.min, frame.scale) + frame.offset;
    Vec2 b = Mul(frame.local.max, frame.scale) + frame.offset;
    // A negative scale swaps the corners, so they are sorted again to keep min below max.
    Rect rect{{std::fmin(a.x, b.x), std::fmin(a.y, b.y)}, {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}};
    return {rect, frame.scale, std::nullopt};
}

Frame RootFrame(Vec2 canvasSize)
{
    Frame frame;
    // A canvas of 800 by 600 spans -400 to 400 and -300 to 300.
    frame.local = {canvasSize * -0.5f, canvasSize * 0.5f};
    return frame;
}

Rect Intersect(const Rect& a, const Rect& b)
{
    const Vec2 min{std::fmax(a.min.x, b.min.x), std::fmax(a.min.y, b.min.y)};
    // Rectangles that do not meet give an empty one at min instead of one with negative size.
    const Vec2 max{std::fmax(min.x, std::fmin(a.max.x, b.max.x)), std::fmax(min.y, std::fmin(a.max.y, b.max.y))};
    return {min, max};
}

// Parents are visited before their children and siblings in list order, which callers rely on as
// the drawing order. An element gets the clip of its ancestors; its own clipsChildren narrows only
// what lies below it.
void Walk(GameObject& element, const Frame& frame, const std::optional<Rect>& clip,
          const std::function<void(GameObject&, const LayoutBox&)>& visit)
{
    LayoutBox box = BoxOf(frame);
    box.clip = clip;
    visit(element, box);
    std::optional<Rect> inner = clip;
    if (const RectLayout* layout = element.GetComponent<RectLayout>(); layout && layout->clipsChildren)
        inner = clip ? Intersect(*clip, box.rect) : box.rect;
    for (auto& child : element.Children())
        if (child->ActiveSelf() && !child->IsDestroyed()) Walk(*child, ChildFrame(frame, *child), inner, visit);
}

bool IsUnder(const GameObject& element, const GameObject& ancestor)
{
    // The walk starts at the element itself, so an element counts as being under itself.
    for (const GameObject* o = &element; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

// The union of the boxes of an element's active children, or nothing when it has none.
std::optional<Rect> ChildrenBounds(const GameObject& element, Vec2 canvasSize)
{
    std::optional<Rect> bounds;
    for (auto& child : element.Children()) {
        // Inactive children have no layout and drop out here. Grandchildren are not measured, so
        // content reaching outside its direct parent does not extend the bounds.
        const auto box = LayoutOf(*child, canvasSize);
        if (!box) continue;
        if (!bounds) bounds = box->rect;
        bounds->min = {std::fmin(bounds->min.x, box->rect.min.x), std::fmin(bounds->min.y, box->rect.min.y)};
        bounds->max = {std::fmax(bounds->max.x, box->rect.max.x), std::fmax(bounds->max.y, box->rect.max.y)};
    }
    return bounds;
}

// How far content spanning [low, high] may move by `delta` while it still covers [viewLow, viewHigh]
// wherever it did; content already short of an edge may not move further from it.
float AllowedShift(float delta, float low, float high, float viewLow, float viewHigh)
{
    // With a view of 0 to 100 and content of 0 to 250, the range is -150 to 0, so a delta of -200
    // becomes -150. Content of 0 to 50 gets the range 0 to 0 and stays put. The lower bound is at
    // most zero and the upper at least zero, as clamp needs.
    return std::clamp(delta, std::fmin(0.0f, viewHigh - high), std::fmax(0.0f, viewLow - low));
}

}  // namespace

Vec2 CanvasSize(const Canvas& canvas, float pixelWidth, float pixelHeight)
{
    const Vec2 reference = canvas.referenceSize;
    if (pixelWidth <= 0 || pixelHeight <= 0) return reference;
    // The smaller ratio makes the whole reference area fit, and the other axis gains room. A
    // reference of 800 by 600 in a window of 1600 by 600 gives scale 1 and a canvas of 1600 by
    // 600.
    const float scale = std::fmin(pixelWidth / reference.x, pixelHeight / reference.y);
    return {pixelWidth / scale, pixelHeight / scale};
}

void ForEachLayoutElement(GameObject& canvasRoot, Vec2 canvasSize,
                          const std::function<void(GameObject&, const LayoutBox&)>& visit)
{
    if (!canvasRoot.ActiveInHierarchy()) return;
    // The root fills the canvas, and its own layout and transform play no part.
    Walk(canvasRoot, RootFrame(canvasSize), std::nullopt, visit);
}

Vec2 ScrollBy(ScrollArea& area, Vec2 canvasDelta, Vec2 canvasSize)
{
    GameObject* content = area.content;
    // The content must be a direct child of the area, because the shift is converted with the
    // area's scale alone.
    if (!content || content->Parent() != &area.Object()) return {};
    const auto view = LayoutOf(area.Object(), canvasSize);
    const auto bounds = ChildrenBounds(*content, canvasSize);
    if (!view || !bounds || view->scale.x == 0.0f || view->scale.y == 0.0f) return {};
    Vec2 moved;
    if (area.horizontal)
        moved.x = AllowedShift(canvasDelta.x, bounds->min.x, bounds->max.x, view->rect.min.x, view->rect.max.x);
    if (area.vertical)
        moved.y = AllowedShift(canvasDelta.y, bounds->min.y, bounds->max.y, view->rect.min.y, view->rect.max.y);
    // The content's position is in the viewport's own units, which the viewport's scale maps to the canvas.
    content->transform.anchoredPosition =
        content->transform.anchoredPosition + Vec2{moved.x / view->scale.x, moved.y / view->scale.y};
    // The caller gets the distance really moved, in canvas units, which is shorter than the
    // request at an edge.
    return moved;
}

GameObject* CanvasRootOf(const GameObject& element)
{
    GameObject* root = nullptr;
    for (GameObject* o = const_cast<GameObject*>(&element); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) root = o;
    return root;
}

std::optional<LayoutBox> LayoutOf(const GameObject& element, Vec2 canvasSize)
{
    GameObject* root = CanvasRootOf(element);
    if (!root || !element.ActiveInHierarchy()) return std::nullopt;
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &element; o != root; o = o->Parent()) chain.push_back(o);
    Frame frame = RootFrame(canvasSize);
    // The chain was gathered from the element upwards, but frames build on their parents, so it is
    // read backwards. For the root itself the chain is empty and the root frame is the answer.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
    return BoxOf(frame);
}

bool BehindBlockingPanel(const GameObject& element, Vec2 canvasSize)
{
    GameObject* root = CanvasRootOf(element);
    const auto box = LayoutOf(element, canvasSize);
    if (!root || !box) return false;
    const Vec2 centre = box->rect.Center();
    bool passed = false;  // blockers drawn after the element are in front of it
    bool blocked = false;
    ForEachLayoutElement(*root, canvasSize, [&](GameObject& o, const LayoutBox& b) {
        if (&o == &element) passed = true;
        // The element's own subtree is skipped, since a child drawn over it should not count as
        // blocking it.
        if (!passed || blocked || IsUnder(o, element)) return;
        const RectLayout* layout = o.GetComponent<RectLayout>();
        blocked = layout && layout->blocksClicks && b.rect.Contains(centre);
    });
    return blocked;
}

}  // namespace sl

namespace sl {

Vec2 FittedSize(Vec2 size, Vec2 fit)
{
    // Pictures are only ever shrunk, and a limit of zero or less on either axis means no limit at
    // all.
    if (fit.x <= 0.0f || fit.y <= 0.0f || (size.x <= fit.x && size.y <= fit.y)) return size;
    const float scale = std::min(fit.x / size.x, fit.y / size.y);
    // 400 by 100 into 200 by 200 gives scale 0.5 and 200 by 50. The floor keeps the result within
    // the limit, and the minimum of 1 stops a thin picture from vanishing.
    return {std::max(1.0f, std::floor(size.x * scale)), std::max(1.0f, std::floor(size.y * scale))};
}

}  // namespace sl
