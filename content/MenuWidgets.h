#pragma once

#include <string>

#include "platform/Math.h"

namespace sl {

class Button;
class GameObject;
class Image;
class Label;
class MenuScreen;

// Small builders for the menu scene's elements. Positions are anchored layout positions.
namespace menu_ui {

GameObject& Element(GameObject& parent, const std::string& name, Vec2 at = {}, bool active = true);
Label& AddLabel(GameObject& parent, const std::string& name, const std::string& text, Vec2 at = {});
// An image on `object` showing the picture at `path` (none for an empty path).
Image& AddImage(GameObject& object, const std::string& path);
// A button with a background image on `object`, its clicks going to the screen's dispatch.
Button& BindButton(GameObject& object, MenuScreen& screen);
Button& AddButton(GameObject& parent, const std::string& name, MenuScreen& screen, Vec2 at = {});

}  // namespace menu_ui
}  // namespace sl
