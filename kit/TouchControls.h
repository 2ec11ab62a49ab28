#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/InputActions.h"

namespace sl {

// The touch controls' state: the desktop front end and scripts feed fingers
// at any time; BeginFrame, run at the start of every frame, turns what was
// fed into what the frame reads. A hold fed between two frames reads "down"
// during exactly the next frame; a tap (held and let go between two frames)
// still reads down for one frame and up on the one after. A disabled name
// reads as nothing, axes included.
class TouchControls : public InputFeed {
public:
    void Hold(std::string_view name) override;
    void Release(std::string_view name) override;
    void SetAxis(std::string_view name, float value) override;

    void BeginFrame() override;

    bool GetButton(std::string_view name) const override;
    bool GetButtonDown(std::string_view name) const override;
    bool GetButtonUp(std::string_view name) const override;
    float GetAxis(std::string_view name) const override;
    void SetButtonEnabled(std::string_view name, bool enabled) override;
    bool IsButtonEnabled(std::string_view name) const override;
    bool TouchLastUsed() const override { return touchLastUsed_; }
    // The devices say which of them the player used last.
    void SetTouchLastUsed(bool touch) { touchLastUsed_ = touch; }

private:
    struct ButtonState {
        bool fed = false;         // the finger, as last fed
        bool tapped = false;      // held and let go since the last frame
        bool releaseDue = false;  // a tap's release, read on the frame after its press
        bool held = false;        // this frame's view
        bool down = false;
        bool up = false;
        bool enabled = true;
    };
    struct AxisState {
        float fed = 0.0f;
        float value = 0.0f;
    };

    const ButtonState* Find(std::string_view name) const;
    bool touchLastUsed_ = false;

    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, AxisState, std::less<>> axes_;
};

}  // namespace sl
