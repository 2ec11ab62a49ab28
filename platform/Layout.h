#pragma once

#include <functional>
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class GameObject;
class World;

// Where a user-interface element sits in its parent's rectangle. The anchors
// are fractions of the parent (0,0 bottom left, 1,1 top right); the element
// spans the part between them plus `size`; its pivot sits at
// `transform.anchoredPosition` from the anchors' point. An element without
// one sits at its anchored position from the parent's centre. An element
// that comes out with no size at all is as large as its image's picture
// (a point when there is none).
class RectLayout : public Component {
public:
    Vec2 size;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // A panel that covers what lies behind it: clicks there stop at the panel.
    bool blocksClicks = false;
    // A viewport: what lies below it is seen and touched only inside its rectangle.
    bool clipsChildren = false;

    // Pinned to a point of the parent (0.5, 0.5 its centre, 1, 1 its top right corner).
    RectLayout& Pin(Vec2 anchor)
    {
        anchorMin = anchor;
        anchorMax = anchor;
        return *this;
    }
    RectLayout& Stretch()
    {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        return *this;
    }
};

// A viewport the player scrolls by dragging and with the wheel. Scrolling moves
// `content`'s anchored position, the same position the game's own code sets to
// bring an entry into view, so both keep working; the player's scrolling stops
// where the content's last child reaches the viewport's edge.
class ScrollArea : public Component {
public:
    GameObject* content = nullptr;
    bool horizontal = true;
    bool vertical = false;
};

// The root of a user interface, laid out at a reference size. A screen of
// another shape sees more canvas along its longer side, never less, so edges
// anchored to the corners stay in view from 4:3 to 21:9.
class Canvas : public Component {
public:
    Vec2 referenceSize{1920.0f, 1080.0f};
};

struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// An element placed on its canvas: its rectangle in canvas units (origin at
// the canvas centre, y up), with every scale above and of its own applied.
struct LayoutBox {
    Rect rect;
    Vec2 scale{1.0f, 1.0f};    // the product of the scales, for text and borders
    std::optional<Rect> clip;  // the viewport above that cuts it, if any
};

// Canvas units for a screen of this many pixels.
Vec2 CanvasSize(const Canvas& canvas, float pixelWidth, float pixelHeight);

// Visits the canvas root and every active element below it, parents before
// children (the order they are drawn in, back to front).
void ForEachLayoutElement(GameObject& canvasRoot, Vec2 canvasSize,
                          const std::function<void(GameObject&, const LayoutBox&)>& visit);

// The box of an element under a canvas root of the world; nothing when it is
// not active or not under a canvas.
std::optional<LayoutBox> LayoutOf(const GameObject& element, Vec2 canvasSize);

// Whether an active panel that blocks clicks is drawn in front of the element's
// centre, so a pointer there could never reach it.
bool BehindBlockingPanel(const GameObject& element, Vec2 canvasSize);

// Moves a scroll area's content by this many canvas units along the axes it
// scrolls, no further than keeps its children covering the viewport (and never
// back out from where the game put it); returns the canvas units moved.
Vec2 ScrollBy(ScrollArea& area, Vec2 canvasDelta, Vec2 canvasSize);

// The canvas root above an element, or null.
GameObject* CanvasRootOf(const GameObject& element);

}  // namespace sl
