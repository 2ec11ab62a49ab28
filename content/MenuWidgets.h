#pragma once

#include <span>
#include <string>

#include "platform/Math.h"

namespace sl {

class Button;
class GameObject;
class Image;
class InputPrompt;
class Label;
class MenuScreen;
class World;

// Small builders for the menu scene's elements. Positions are anchored layout positions.
namespace menu_ui {

GameObject& Element(GameObject& parent, const std::string& name, Vec2 at = {}, bool active = true);
Label& AddLabel(GameObject& parent, const std::string& name, const std::string& text, Vec2 at = {});
// An image on `object` showing the picture at `path` (none for an empty path).
Image& AddImage(GameObject& object, const std::string& path);
// A button with a background image on `object`, its clicks going to the screen's dispatch.
Button& BindButton(GameObject& object, MenuScreen& screen);
Button& AddButton(GameObject& parent, const std::string& name, MenuScreen& screen, Vec2 at = {});
// The child "Prompt" of `parent`, naming the input that does the action for the device used
// last (see InputPrompt). Its key cap and pad picture sit at the point `from` of the prompt's
// box (0, 0.5 its left middle), so a long key name grows away from what the prompt is beside.
InputPrompt& AddPrompt(GameObject& parent, const std::string& action, Vec2 from = {0.5f, 0.5f}, float height = 44.0f);

// Where an element of a built screen goes on the canvas: found by its path of
// child names below the screen's root, pinned to a point of its parent (or
// stretched over it), with a size (none: its picture's) and a text size.
struct Placement {
    const char* path;
    Vec2 anchor{0.5f, 0.5f};
    Vec2 at;
    Vec2 size;
    float fontSize = 0.0f;  // labels only; 0 keeps the label's
    bool stretch = false;
};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};

// Applies the placements; a path that names nothing is skipped.
void Place(GameObject& root, std::span<const Placement> placements);

// A canvas of its own over everything the scene built before it, for the short notices any
// screen may need (an address that cannot be opened). Called last by a scene's builder.
GameObject& AddNotices(World& world);

}  // namespace menu_ui
}  // namespace sl
