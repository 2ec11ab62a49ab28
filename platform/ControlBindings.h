#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

// The device a player last touched, for the prompts that name an input.
enum class PromptDevice { KeyboardMouse, Gamepad, Touch };

// Which key, mouse button or pad input does what, as the player set it. Inputs are named as
// the player reads them: "W", "Left Shift", "Mouse Left", "Wheel Up", "Pad A", "Pad RT",
// "Pad Left Stick". A name starting with "Pad " is the gamepad's; every other name is the
// keyboard's or the mouse's.
class ControlBindings {
public:
    virtual ~ControlBindings() = default;

    // The rows of the controls page in their order: an action's name as the code knows it
    // ("Reload", "Throw Grenade", "Move").
    virtual const std::vector<std::string>& Actions() const = 0;
    // What the player reads for an action ("RELOAD").
    virtual std::string Caption(std::string_view action) const = 0;
    // An action's inputs, the keyboard's and mouse's first; empty for an unknown action.
    virtual std::vector<std::string> Inputs(std::string_view action) const = 0;

    // The next key, mouse button or pad button the player presses binds `action` for its
    // device (Escape cancels). False, with the reason in Note(), when the action is fixed.
    virtual bool StartCapture(std::string_view action) = 0;
    virtual void CancelCapture() = 0;
    // The action waiting for its input; nothing when none is.
    virtual std::optional<std::string> Capturing() const = 0;
    // What the last capture or restore did, for the player ("R RELOADS"); empty before any.
    virtual const std::string& Note() const = 0;

    virtual void RestoreDefaults() = 0;

    // The device the player last used, for prompts.
    virtual PromptDevice LastDevice() const = 0;

    // The devices' side. An input pressed: while an action waits, it may bind it.
    virtual void Press(std::string_view input) = 0;
    // The actions an input feeds.
    virtual std::vector<std::string_view> ActionsOf(std::string_view input) const = 0;
    // Whether an action takes a stick rather than buttons ("Move", "Look").
    virtual bool IsStick(std::string_view action) const = 0;
    virtual void SetLastDevice(PromptDevice device) = 0;
    // Grows with every change of the table, so the devices can let go of what they held.
    virtual std::uint64_t Version() const = 0;
};

inline bool IsPadInput(std::string_view input) { return input.starts_with("Pad "); }

// How an input reads on a prompt or the controls page: "W", "LEFT SHIFT", "MOUSE LEFT", "PAD A".
inline std::string InputCaption(std::string_view input)
{
    std::string text(input);
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The picture of a pad input ("UI/Pad/A" for "Pad A", "UI/Pad/LeftStick"); empty for other inputs.
inline std::string PadGlyphPath(std::string_view input)
{
    if (!IsPadInput(input)) return {};
    std::string name(input.substr(4));
    std::erase(name, ' ');
    return "UI/Pad/" + name;
}

}  // namespace sl
