/*
 * Turns touch input that can arrive at any moment into button and axis states that hold still for
 * a frame. Hold, Release and SetAxis write only the fed side; BeginFrame, called once a frame
 * before anything reads, copies it to what the getters return.
 */
#include "kit/TouchControls.h"

#include <cmath>

namespace sl {

namespace {

// Makes the entry on first use; a string is built only then.
template <class Map>
auto& Entry(Map& map, std::string_view name)
{
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
    return it->second;
}

}  // namespace

void TouchControls::Hold(std::string_view name) { Entry(buttons_, name).fed = true; }

void TouchControls::Release(std::string_view name)
{
    ButtonState& button = Entry(buttons_, name);
    // Let go before any frame saw the press: keep the press for the next frame.
    if (button.fed && !button.held) button.tapped = true;
    button.fed = false;
}

void TouchControls::SetAxis(std::string_view name, float value)
{
    // A NaN or infinite value would spread into whatever uses the axis, so it counts as centred.
    Entry(axes_, name).fed = std::isfinite(value) ? value : 0.0f;
}

void TouchControls::BeginFrame()
{
    for (auto& [name, button] : buttons_) {
        const bool wasHeld = button.held;
        bool heldNow = button.fed || button.tapped;
        // A press and release between two frames reads as down and held in the first BeginFrame,
        // then as up in the second, unless it is pressed again by then.
        if (button.releaseDue) {
            heldNow = button.fed;
            button.releaseDue = false;
        } else if (button.tapped) {
            button.releaseDue = !button.fed;
        }
        button.tapped = false;
        button.held = heldNow;
        button.down = heldNow && !wasHeld;
        button.up = !heldNow && wasHeld;
    }
    for (auto& [name, axis] : axes_) axis.value = axis.fed;
}

const TouchControls::ButtonState* TouchControls::Find(std::string_view name) const
{
    auto it = buttons_.find(name);
    // Disabled buttons are still tracked by BeginFrame, so one enabled in mid-press reads as held
    // without a down.
    return it == buttons_.end() || !it->second.enabled ? nullptr : &it->second;
}

bool TouchControls::GetButton(std::string_view name) const
{
    const ButtonState* b = Find(name);
    return b && b->held;
}

bool TouchControls::GetButtonDown(std::string_view name) const
{
    const ButtonState* b = Find(name);
    return b && b->down;
}

bool TouchControls::GetButtonUp(std::string_view name) const
{
    const ButtonState* b = Find(name);
    return b && b->up;
}

float TouchControls::GetAxis(std::string_view name) const
{
    // A hidden joystick reads 0, like a disabled button.
    if (!IsButtonEnabled(name)) return 0.0f;
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.value;
}

void TouchControls::SetButtonEnabled(std::string_view name, bool enabled) { Entry(buttons_, name).enabled = enabled; }

bool TouchControls::IsButtonEnabled(std::string_view name) const
{
    auto it = buttons_.find(name);
    // A name never seen counts as enabled, so an axis needs no button entry to be read.
    return it == buttons_.end() || it->second.enabled;
}

}  // namespace sl
