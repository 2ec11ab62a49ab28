#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

namespace sl {

// A gamepad made in software and plugged into SDL's joystick layer, which maps
// it as a game controller: the tests' presses and stick moves reach the game
// through the same events, dead zones and hot-plug path a real pad sends.
class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // "a", "start", "x", "leftshoulder", ... or an axis: "leftx", "righttrigger", ...
    static std::optional<SDL_GameControllerButton> ButtonNamed(std::string_view name);
    static std::optional<SDL_GameControllerAxis> AxisNamed(std::string_view name);

    // Plugs the pad in (a no-op while it is); false with the reason when SDL refuses.
    bool Attach(std::string* error);
    void Detach();
    bool Attached() const { return joystick_ != nullptr; }

    // The state takes effect at SDL's next joystick update (every event poll).
    void SetButton(SDL_GameControllerButton button, bool down);
    // VALUE in -1..1 for sticks (down and right positive), 0..1 for triggers.
    void SetAxis(SDL_GameControllerAxis axis, float value);

private:
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace sl
