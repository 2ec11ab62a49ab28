#include "desktop/VirtualPad.h"

#include <algorithm>

namespace sl {

VirtualPad::~VirtualPad() { Detach(); }

std::optional<SDL_GameControllerButton> VirtualPad::ButtonNamed(std::string_view name)
{
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return button;
}

std::optional<SDL_GameControllerAxis> VirtualPad::AxisNamed(std::string_view name)
{
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
    return axis;
}

bool VirtualPad::Attach(std::string* error)
{
    if (joystick_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // Every standard button and axis, in SDL's own order, so SDL builds the
    // controller mapping itself as it does for a real pad it knows.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Strikeline test pad";
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ < 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    if (!joystick_) {
        if (error) *error = SDL_GetError();
        SDL_JoystickDetachVirtual(deviceIndex_);
        deviceIndex_ = -1;
        return false;
    }
    // Triggers rest at their lowest, not at the middle of the range.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    return true;
}

void VirtualPad::Detach()
{
    if (!joystick_) return;
    // The device index of a virtual joystick moves as others come and go: find ours again.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    deviceIndex_ = -1;
}

void VirtualPad::SetButton(SDL_GameControllerButton button, bool down)
{
    if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::SetAxis(SDL_GameControllerAxis axis, float value)
{
    if (!joystick_) return;
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // A trigger's 0..1 spans the joystick's whole range, as the mapping reads it back.
    const float raw = trigger ? std::clamp(value, 0.0f, 1.0f) * 2.0f - 1.0f : std::clamp(value, -1.0f, 1.0f);
    const auto scaled = static_cast<Sint16>(raw < 0 ? raw * 32768.0f : raw * 32767.0f);
    SDL_JoystickSetVirtualAxis(joystick_, axis, std::max<Sint16>(scaled, SDL_JOYSTICK_AXIS_MIN));
}

}  // namespace sl
