/*
 * Holds which inputs drive which action, reads and writes them as a text file, and lets the player
 * rebind them one at a time. kRows fixes the actions and their order, and table_ holds the inputs
 * of row i at index i, so the two must keep the same length and order. Load replaces the defaults
 * only when Parse accepts the whole file. StartCapture names a waiting action and Offer gives it
 * an input, keeping the rule that no input serves two actions. Changes made there or by
 * RestoreDefaults raise the version and are saved at once.
 */
#include "services/InputBindings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/InputActions.h"

namespace sl {

namespace {

using Kind = InputBindings::Kind;

// The stick inputs stand for both of a stick's axes.
constexpr std::string_view kLeftStick = "Pad Left Stick";
constexpr std::string_view kRightStick = "Pad Right Stick";

// The index of a row is also the index of its inputs in a Table. Rows of Kind::Fixed are refused
// in the file, left out when it is written, and cannot be captured.
struct Row {
    std::string_view action;
    std::string_view caption;
    Kind kind;
    std::initializer_list<std::string_view> defaults;
};

// Every action of the controls page, in its order, with its default inputs.
const Row kRows[] = {
    {action::Fire, "FIRE", Kind::Button, {"Mouse Left", "Pad RT"}},
    {action::Zoom, "AIM DOWN SIGHTS", Kind::Button, {"Mouse Right", "Pad LT"}},
    {action::Forward, "FORWARD", Kind::Button, {"W", "Up"}},
    {action::Back, "BACK", Kind::Button, {"S", "Down"}},
    {action::Left, "LEFT", Kind::Button, {"A", "Left"}},
    {action::Right, "RIGHT", Kind::Button, {"D", "Right"}},
    {"Move", "MOVE", Kind::Stick, {kLeftStick}},
    {"Look", "LOOK", Kind::Stick, {kRightStick}},
    {action::Jump, "JUMP", Kind::Button, {"Space", "Pad A"}},
    {action::Crouch, "CROUCH", Kind::Button, {"C", "Pad B"}},
    {action::Run, "RUN", Kind::Button, {"Left Shift", "Right Shift", "Pad LS"}},
    {action::Reload, "RELOAD", Kind::Button, {"R", "Pad X"}},
    {action::ThrowGrenade, "THROW GRENADE", Kind::Button, {"G", "Pad LB"}},
    {action::Adrenaline, "ADRENALINE", Kind::Button, {"H", "Pad Y"}},
    {action::NextWeapon, "NEXT WEAPON", Kind::Button, {"E", "Wheel Up", "Pad RB", "Pad Right"}},
    {action::PreviousWeapon, "PREVIOUS WEAPON", Kind::Button, {"Q", "Wheel Down", "Pad Left"}},
    {action::Pause, "PAUSE", Kind::Fixed, {"Escape", "Pad Start"}},
};

// Inputs the menus cannot do without, besides the fixed actions' own: they are never bound.
constexpr std::string_view kMenuInputs[] = {"Return", "Keypad Enter", "F11", "Tab", "Backspace"};

// Names are compared exactly, case included, both in the file and in Offer.
constexpr std::string_view kButtons[] = {
    "Mouse Left", "Mouse Right", "Mouse Middle", "Mouse Back", "Mouse Forward", "Pad A",  "Pad B",
    "Pad X",      "Pad Y",       "Pad Back",     "Pad Start",  "Pad LS",        "Pad RS", "Pad LB",
    "Pad RB",     "Pad Up",      "Pad Down",     "Pad Left",   "Pad Right",
};

// The keys by their keyboard names; a key without a name here is not bound.
constexpr std::string_view kKeys[] = {
    "Space",       "Escape",
    "Return",      "Backspace",
    "Tab",         "Left Shift",
    "Right Shift", "Left Ctrl",
    "Right Ctrl",  "Left Alt",
    "Right Alt",   "Up",
    "Down",        "Left",
    "Right",       "CapsLock",
    "Insert",      "Delete",
    "Home",        "End",
    "PageUp",      "PageDown",
    "-",           "=",
    "[",           "]",
    "\\",          ";",
    "'",           "`",
    ",",           ".",
    "/",           "Keypad /",
    "Keypad *",    "Keypad -",
    "Keypad +",    "Keypad Enter",
    "Keypad .",
};

// Inputs that are neither keys nor buttons of the tables above.
constexpr std::string_view kOtherInputs[] = {"Wheel Up", "Wheel Down", "Pad LT", "Pad RT", kLeftStick, kRightStick};

bool StickInput(std::string_view input) { return input == kLeftStick || input == kRightStick; }

// The kinds of input an action may hold one or more of side by side: a binding replaces the
// inputs of its own kind, so the wheel and a key (or the d-pad and a shoulder) live together.
enum class Slot { Key, MouseButton, Wheel, DPad, PadButton, Stick };

Slot SlotOf(std::string_view input)
{
    if (StickInput(input)) return Slot::Stick;
    if (input.starts_with("Wheel ")) return Slot::Wheel;
    if (input.starts_with("Mouse ")) return Slot::MouseButton;
    // The d-pad has to be asked about before the general pad test, or a direction could count as
    // an ordinary pad button.
    if (input == "Pad Up" || input == "Pad Down" || input == "Pad Left" || input == "Pad Right") return Slot::DPad;
    if (IsPadInput(input)) return Slot::PadButton;
    return Slot::Key;
}

std::optional<std::size_t> RowOf(std::string_view action)
{
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].action == action) return i;
    return std::nullopt;
}

// Decides what a rebind may not touch. Escape and Pad Start are caught by the loop over fixed
// rows, from the defaults of PAUSE, so another fixed action would protect its inputs without a
// change here.
bool MenuInput(std::string_view input)
{
    if (std::find(std::begin(kMenuInputs), std::end(kMenuInputs), input) != std::end(kMenuInputs)) return true;
    // The number keys choose weapons.
    if (input.size() == 1 && input[0] >= '0' && input[0] <= '9') return true;
    for (const Row& row : kRows)
        if (row.kind == Kind::Fixed && std::find(row.defaults.begin(), row.defaults.end(), input) != row.defaults.end())
            return true;
    return false;
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The keyboard's and mouse's inputs first, then the pad's, each in the order they came.
void Order(std::vector<std::string>& inputs)
{
    std::stable_partition(inputs.begin(), inputs.end(),
                          [](const std::string& input) { return !InputBindings::PadInput(input); });
}

bool KeyName(std::string_view name)
{
    if (std::find(std::begin(kKeys), std::end(kKeys), name) != std::end(kKeys)) return true;
    // Letters, digits, F1-F12 and the keypad's digits.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) return true;
    // At most two digits reach stoi, so it cannot overflow. "F12" gives 12 and passes, "F13" is
    // out of range, and "F01" fails on its leading zero.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const int n = std::stoi(std::string(name.substr(1)));
        return name[1] != '0' && n >= 1 && n <= 12;
    }
    // Seven characters of "Keypad " and one digit, as in "Keypad 7".
    return name.size() == 8 && name.starts_with("Keypad ") && name[7] >= '0' && name[7] <= '9';
}

}  // namespace

// The defaults are in force from the start; nothing is read until Load is called.
InputBindings::InputBindings(std::string file, std::ostream& errors)
    : file_(std::move(file)), errors_(errors), table_(Defaults())
{}

InputBindings::Table InputBindings::Defaults()
{
    Table table;
    for (const Row& row : kRows) table.emplace_back(row.defaults.begin(), row.defaults.end());
    return table;
}

bool InputBindings::KnownInput(std::string_view input)
{
    if (std::find(std::begin(kButtons), std::end(kButtons), input) != std::end(kButtons)) return true;
    if (std::find(std::begin(kOtherInputs), std::end(kOtherInputs), input) != std::end(kOtherInputs)) return true;
    return KeyName(input);
}

// Starts from the defaults and overrides the actions the file names, so an omitted action keeps
// its default inputs. These still count in the clash check at the end: a file that gives "W" to
// another action must also give FORWARD a line without it. The first fault ends the parse, and no
// partial table is returned.
std::optional<InputBindings::Table> InputBindings::Parse(std::string_view text, std::string* error)
{
    Table table = Defaults();
    std::vector<bool> seen(table.size(), false);
    int number = 0;
    auto fail = [&](const std::string& reason) {
        if (error) *error = "line " + std::to_string(number) + ": " + reason;
        return std::nullopt;
    };
    std::istringstream lines{std::string(text)};
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.front() == '#') continue;
        // The first "=" divides the line, so the key named "=" can still stand among the inputs on
        // the right.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return fail("expected ACTION = INPUT, INPUT ...");
        const std::string action(Trimmed(line.substr(0, equals)));
        const auto row = RowOf(action);
        if (!row) return fail("no action \"" + action + "\"");
        if (kRows[*row].kind == Kind::Fixed) return fail("\"" + action + "\" cannot be changed");
        if (seen[*row]) return fail("\"" + action + "\" given twice");
        seen[*row] = true;
        // An action with nothing after its "=" ends with an empty list: it is unbound, not reset
        // to its default.
        std::vector<std::string> inputs;
        std::string_view rest = line.substr(equals + 1);
        while (!Trimmed(rest).empty()) {
            const auto comma = rest.find(',');
            const std::string input(Trimmed(rest.substr(0, comma)));
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            if (!KnownInput(input)) return fail("no input \"" + input + "\"");
            if (MenuInput(input)) return fail("\"" + input + "\" is kept for the menus");
            // Both ways round: a stick action takes only sticks, and a button action takes none.
            if ((kRows[*row].kind == Kind::Stick) != StickInput(input))
                return fail("\"" + action + "\" cannot take \"" + input + "\"");
            inputs.push_back(input);
        }
        Order(inputs);
        table[*row] = std::move(inputs);
    }
    // One input, one action: the file may not give the same key to two.
    for (std::size_t a = 0; a < table.size(); ++a)
        for (const std::string& input : table[a])
            for (std::size_t b = 0; b < table.size(); ++b)
                if (std::count(table[b].begin(), table[b].end(), input) > (a == b ? 1 : 0)) {
                    number = 0;
                    // The same input listed twice in one action is caught here too, with its
                    // action named twice. No line number is given, as one side may be an untouched
                    // default.
                    if (error)
                        *error = "\"" + input + "\" is bound to both \"" + std::string(kRows[a].action) + "\" and \"" +
                                 std::string(kRows[b].action) + "\"";
                    return std::nullopt;
                }
    return table;
}

// Fixed actions are left out because Parse refuses them. An action without inputs is still
// written, as leaving it out would bring its defaults back at the next Load.
std::string InputBindings::Format(const Table& table)
{
    std::string text = "# The controls: an action, \"=\", its inputs separated by commas.\n";
    for (std::size_t i = 0; i < std::size(kRows) && i < table.size(); ++i) {
        if (kRows[i].kind == Kind::Fixed) continue;
        text += std::string(kRows[i].action) + " =";
        for (std::size_t n = 0; n < table[i].size(); ++n) text += (n == 0 ? " " : ", ") + table[i][n];
        text += "\n";
    }
    return text;
}

void InputBindings::Load()
{
    if (file_.empty()) return;
    std::error_code error;
    // A missing file is no fault: the defaults stay and nothing is reported.
    if (!std::filesystem::exists(file_, error)) return;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    std::optional<Table> table;
    if (!in && !in.eof())
        reason = "cannot be read";
    else if (!std::filesystem::is_regular_file(file_, error))
        reason = "is not a regular file";
    else
        table = Parse(text.str(), &reason);
    // One bad line rejects the whole file, so the table is never a mixture of accepted lines and
    // defaults for refused ones.
    if (table) {
        table_ = std::move(*table);
        Changed();
        return;
    }
    // Kept aside, so the player's own file is never written over.
    const std::string aside = file_ + ".damaged";
    std::filesystem::rename(file_, aside, error);
    errors_ << "strikeline: " << file_ << " " << reason << "; playing with the default controls"
            << (error ? " (the file could not be moved aside, so changes will not be saved)"
                      : " (the file is kept as " + aside + ")")
            << std::endl;
    // With no file name Save returns at once, which keeps it from replacing the file that could
    // not be moved. The message above has to come first, since it prints the name.
    if (error) {
        saveFailed_ = true;
        file_.clear();
    }
}

const std::vector<std::string>& InputBindings::Actions() const
{
    static const std::vector<std::string> actions = [] {
        std::vector<std::string> out;
        for (const Row& row : kRows) out.emplace_back(row.action);
        return out;
    }();
    return actions;
}

std::string InputBindings::Caption(std::string_view action) const
{
    const auto row = RowOf(action);
    return row ? std::string(kRows[*row].caption) : std::string{};
}

std::vector<std::string> InputBindings::Inputs(std::string_view action) const
{
    const auto row = RowOf(action);
    return row ? table_[*row] : std::vector<std::string>{};
}

InputBindings::Kind InputBindings::KindOf(std::string_view action) const
{
    // An unknown action reads as Fixed, so it is taken for one that cannot be rebound.
    const auto row = RowOf(action);
    return row ? kRows[*row].kind : Kind::Fixed;
}

// An earlier capture ends even when the new one is refused. For an unknown action the note is left
// as it was.
bool InputBindings::StartCapture(std::string_view action)
{
    capturing_.reset();
    const auto row = RowOf(action);
    if (!row) return false;
    if (kRows[*row].kind == Kind::Fixed) {
        note_ = std::string(kRows[*row].caption) + " STAYS ON ESCAPE AND START";
        return false;
    }
    capturing_ = row;
    note_ = kRows[*row].kind == Kind::Stick ? "PUSH A STICK FOR " + std::string(kRows[*row].caption)
                                            : "PRESS A KEY OR BUTTON FOR " + std::string(kRows[*row].caption);
    note_ += " (ESCAPE CANCELS)";
    return true;
}

void InputBindings::CancelCapture()
{
    // With nothing waiting the note keeps its last text.
    if (!capturing_) return;
    capturing_.reset();
    note_ = "NOTHING CHANGED";
}

std::optional<std::string> InputBindings::Capturing() const
{
    if (!capturing_) return std::nullopt;
    return std::string(kRows[*capturing_].action);
}

// Takes one input for the waiting action. Passed means the input was not used: nothing is waiting,
// or the capture goes on. The other outcomes end the capture. Only Swapped and Bound come with a
// new version and a save.
InputBindings::Outcome InputBindings::Offer(std::string_view input)
{
    if (!capturing_) return Outcome::Passed;
    const std::size_t row = *capturing_;
    // Asked before MenuInput, which also holds these two and would report a refusal in place of a
    // cancel. It comes before the stick check as well, so a stick capture can be left by Escape.
    if (input == "Escape" || input == "Pad Start") {
        CancelCapture();
        return Outcome::Cancelled;
    }
    if (!KnownInput(input)) return Outcome::Passed;
    const bool stick = kRows[row].kind == Kind::Stick;
    // Sticks drift and keys are no sticks: what the action cannot take leaves it waiting.
    if (stick != StickInput(input)) return Outcome::Passed;
    const std::string caption(kRows[row].caption);
    if (MenuInput(input)) {
        capturing_.reset();
        note_ = Upper(input) + " IS KEPT FOR THE MENUS";
        return Outcome::Refused;
    }
    capturing_.reset();
    std::vector<std::string>& mine = table_[row];
    const bool pad = PadInput(input);
    // What the input replaces: this action's inputs of its kind, or, when it has none of that
    // kind, all of its device's. Giving back an input of the same kind keeps a swap a swap:
    // the wheel's notches trade places and the keys stay where they were.
    const Slot slot = SlotOf(input);
    // JUMP with "Space" and "Pad A" has no mouse button, so "Mouse Middle" replaces its one
    // non-pad input, "Space". NEXT WEAPON has a wheel input, so "Wheel Down" replaces "Wheel Up"
    // and leaves "E" and the pad's inputs alone.
    const bool hasSlot =
        std::any_of(mine.begin(), mine.end(), [slot](const std::string& other) { return SlotOf(other) == slot; });
    auto sameDevice = [pad, slot, hasSlot](const std::string& other) {
        return hasSlot ? SlotOf(other) == slot : PadInput(other) == pad;
    };
    // Unchanged only if the input is the single one it would replace. FORWARD holding "W" and "Up"
    // and offered "W" goes on, and ends with "W" alone.
    if (std::count_if(mine.begin(), mine.end(), sameDevice) == 1 &&
        std::find(mine.begin(), mine.end(), input) != mine.end()) {
        note_ = caption + ": " + Upper(input);
        return Outcome::Unchanged;
    }
    // The input's old action takes over the first of the inputs it replaces.
    const auto mineFirst = std::find_if(mine.begin(), mine.end(), sameDevice);
    // A copy, since the erase below destroys the original.
    const std::optional<std::string> given = mineFirst != mine.end() ? std::optional(*mineFirst) : std::nullopt;
    std::optional<std::size_t> owner;
    for (std::size_t other = 0; other < table_.size(); ++other) {
        if (other == row) continue;
        auto it = std::find(table_[other].begin(), table_[other].end(), std::string(input));
        if (it == table_[other].end()) continue;
        owner = other;
        // The old owner gets the replaced input in the same position: when NEXT WEAPON takes
        // "Wheel Down", PREVIOUS WEAPON has "Wheel Up" in its place. With nothing to give, the
        // owner loses the input.
        if (given)
            *it = *given;
        else
            table_[other].erase(it);
    }
    // In the place of the first input it replaces, so the page's order stays the player's.
    const auto at = static_cast<std::ptrdiff_t>(mineFirst - mine.begin());
    std::erase_if(mine, sameDevice);
    mine.emplace(mine.begin() + std::min(at, static_cast<std::ptrdiff_t>(mine.size())), input);
    Order(mine);
    note_ = caption + ": " + Upper(input);
    if (owner && given) note_ += "; " + std::string(kRows[*owner].caption) + ": " + Upper(*given);
    if (owner && !given) note_ += "; " + std::string(kRows[*owner].caption) + " LOST IT";
    Changed();
    Save();
    return owner ? Outcome::Swapped : Outcome::Bound;
}

void InputBindings::RestoreDefaults()
{
    // A waiting capture is dropped, so the next input pressed does not alter the fresh defaults.
    capturing_.reset();
    table_ = Defaults();
    note_ = "DEFAULT CONTROLS RESTORED";
    Changed();
    Save();
}

// The answer is in row order. The views come from kRows, not from table_, so they stay valid when
// bindings change.
std::vector<std::string_view> InputBindings::ActionsOf(std::string_view input) const
{
    std::vector<std::string_view> out;
    for (std::size_t row = 0; row < table_.size(); ++row)
        if (std::find(table_[row].begin(), table_[row].end(), input) != table_[row].end())
            out.push_back(kRows[row].action);
    return out;
}

void InputBindings::Changed() { ++version_; }

void InputBindings::Save()
{
    // The name is empty when none was given or when Load could not move a rejected file aside.
    if (file_.empty()) return;
    std::error_code error;
    const std::filesystem::path path(file_);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    // Written aside and renamed, so a crash never leaves half a file.
    const std::string aside = file_ + ".part";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << Format(table_);
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    // Skipped after an error, so the last saved file stays in place.
    if (!error) std::filesystem::rename(aside, file_, error);
    // Told once per spell of failures: a later success clears the flag, and a new failure is then
    // told again.
    if (error && !saveFailed_) {
        saveFailed_ = true;
        errors_ << "strikeline: the controls cannot be saved to " << file_ << " (" << error.message() << ")"
                << std::endl;
    }
    if (!error) saveFailed_ = false;
}

}  // namespace sl
