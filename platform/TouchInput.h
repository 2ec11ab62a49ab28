#pragma once

#include <string_view>

namespace sl {

// The touch controls as the game reads them: virtual buttons and axes by
// name ("Fire", "Zoom", "Joystick Move X", ...). Every query answers for the
// current frame: a button pressed between two frames reads "down" during
// exactly the next frame. Unknown names read as not held and 0.
class TouchInput {
public:
    virtual ~TouchInput() = default;

    virtual bool GetButton(std::string_view name) const = 0;      // held
    virtual bool GetButtonDown(std::string_view name) const = 0;  // pressed this frame
    virtual bool GetButtonUp(std::string_view name) const = 0;    // released this frame
    virtual float GetAxis(std::string_view name) const = 0;

    // A disabled button reads as not held, whatever the finger does.
    virtual void SetButtonEnabled(std::string_view name, bool enabled) = 0;
    virtual bool IsButtonEnabled(std::string_view name) const = 0;
};

}  // namespace sl
