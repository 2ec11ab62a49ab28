#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/ControlBindings.h"

namespace sl {

class GameObject;
class Image;
class Label;

// A small sign beside a button or a readout naming the input that does it, for the device the
// player used last: the bound key's name on a key cap for the keyboard and mouse, the button's
// picture for a gamepad, and nothing for touch, whose controls are on the screen already. It
// reads the bindings table every frame, so a key rebound on the controls page shows at once.
class InputPrompt : public Component {
public:
    std::string action;  // an action of the bindings table ("Reload")
    // For what the table does not hold (the menus' own keys): the key and the pad button.
    std::string key;             // "Return"
    std::string padButton;       // "Pad A"
    std::function<bool()> when;  // shown only while this holds; always when empty

    GameObject* keyCap = nullptr;  // a box, as wide as the key's name needs
    Label* keyName = nullptr;      // on the cap, stretched over it
    Image* glyph = nullptr;        // the pad button's picture
    float capHeight = 44.0f;       // the cap's height in canvas units, and its width for one letter

    // The input shown for a device: the first of the action's inputs of that device; empty for
    // touch and when nothing of the device is bound.
    std::string InputFor(PromptDevice device) const;

protected:
    void Update() override;

private:
    // What the sign was last laid out for: it is laid out again only when one of them changes.
    struct Shown {
        std::string input;
        float textScale;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

}  // namespace sl
