#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ControlBindings.h"

namespace sl {

// The bindings table: every action with its keys, mouse buttons and pad inputs, changed by
// the controls page and kept in a file of the desktop's config folder. Keys go by the names
// the window's keyboard gives them ("Left Shift", "Keypad Enter").
//
// The file has one line per action, "Reload = R, Pad X"; blank lines and lines starting with
// "#" are skipped, and an action the file leaves out keeps its default.
class InputBindings : public ControlBindings {
public:
    // How an action takes its inputs.
    enum class Kind {
        Button,  // keys, mouse buttons, wheel notches, pad buttons and triggers
        Stick,   // one of the pad's two sticks
        Fixed,   // kept as it is: the menus need its inputs
    };

    // The table's inputs for each action, in the order of Actions().
    using Table = std::vector<std::vector<std::string>>;

    // `file` empty: nothing is read or written. Problems go to `errors`, one line each.
    InputBindings(std::string file, std::ostream& errors);

    // Reads the file. A missing file is the defaults; a damaged one is said in one line,
    // moved aside to FILE.damaged (so nothing the player wrote is lost) and the defaults used.
    void Load();

    static Table Defaults();
    // The table a file's text describes; nothing, with the line and reason in `error`, when
    // it is damaged.
    static std::optional<Table> Parse(std::string_view text, std::string* error);
    static std::string Format(const Table& table);
    static bool KnownInput(std::string_view input);
    static bool PadInput(std::string_view input) { return IsPadInput(input); }

    const std::vector<std::string>& Actions() const override;
    std::string Caption(std::string_view action) const override;
    std::vector<std::string> Inputs(std::string_view action) const override;
    bool StartCapture(std::string_view action) override;
    void CancelCapture() override;
    std::optional<std::string> Capturing() const override;
    const std::string& Note() const override { return note_; }
    void RestoreDefaults() override;
    PromptDevice LastDevice() const override { return lastDevice_; }

    void SetLastDevice(PromptDevice device) override { lastDevice_ = device; }
    void Press(std::string_view input) override { Offer(input); }
    bool IsStick(std::string_view action) const override { return KindOf(action) == Kind::Stick; }
    const Table& Current() const { return table_; }
    Kind KindOf(std::string_view action) const;

    // An input pressed while an action waits for one. Refused inputs end the wait with the
    // reason in Note(); inputs the waiting action cannot take (a stick for a button) are let
    // pass and the wait goes on.
    enum class Outcome { Bound, Swapped, Refused, Cancelled, Unchanged, Passed };
    Outcome Offer(std::string_view input);

    // The actions an input feeds (several only when the player made it so by hand).
    std::vector<std::string_view> ActionsOf(std::string_view input) const override;
    std::uint64_t Version() const override { return version_; }

private:
    void Changed();
    void Save();

    std::string file_;
    std::ostream& errors_;
    Table table_;
    std::optional<std::size_t> capturing_;
    std::string note_;
    PromptDevice lastDevice_ = PromptDevice::KeyboardMouse;
    std::uint64_t version_ = 0;
    bool saveFailed_ = false;
};

}  // namespace sl
