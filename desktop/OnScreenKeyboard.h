#pragma once

#include <vector>

#include "platform/Math.h"
#include "render/UiCanvas.h"

namespace sl {

class UiPointer;

// The keys a gamepad types a name with while an input field is being edited:
// letters, digits, a delete key and a done key. The D-pad or the stick moves
// the selection (wrapping round each row and column), A presses the key.
class OnScreenKeyboard {
public:
    static constexpr std::string_view kDelete = "DEL";
    static constexpr std::string_view kDone = "DONE";

    OnScreenKeyboard();

    // Moves the selection one key in this direction (y up).
    void Move(Vec2 direction);
    // Types the selected key into the field being edited, deletes, or ends the editing.
    void Press(UiPointer& ui) const;

    const KeyCap& Selected() const { return keys_[selected_]; }
    KeyboardLook Look() const { return {keys_, selected_}; }

private:
    std::vector<KeyCap> keys_;
    std::size_t selected_ = 0;
};

}  // namespace sl
