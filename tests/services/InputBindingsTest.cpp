/*
 * Covers how InputBindings changes, checks and stores the inputs bound to each action. A change
 * begins with StartCapture for one action, and Offer then hands over inputs until one ends the
 * wait. The tests drive that exchange from a table of cases, run Format and Parse against each
 * other on text, and finally follow a controls file through saving, restoring and damage.
 */
#include "services/InputBindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using Outcome = InputBindings::Outcome;
using Inputs = std::vector<std::string>;

TEST(InputBindings, AnInputPressedWhileWaitingBindsSwapsOrIsRefused)
{
    // One row is one exchange: the action that waits, the input offered, and the state expected
    // afterwards.
    struct Case {
        const char* action;
        const char* input;
        Outcome outcome;
        Inputs mine;             // the waiting action's inputs after
        const char* other = "";  // an action the change reached, and its inputs after
        Inputs others{};
        // Of the outcomes below only Passed leaves the wait on. Refused ends it, just as Cancelled
        // does, so the player has to start again.
        bool stillWaiting = false;
    };
    // The swap of "G" shows the rule: Reload holds R and Pad X, Throw Grenade holds G and Pad LB.
    // Reload takes G and gives up R, which goes to Throw Grenade, while both pad buttons stay
    // where they were.
    const Case cases[] = {
        {"Reload", "T", Outcome::Bound, {"T", "Pad X"}},
        // The key's old action takes the waiting action's key: nothing is left unbound.
        {"Reload", "G", Outcome::Swapped, {"G", "Pad X"}, "Throw Grenade", {"R", "Pad LB"}},
        {"Jump", "Pad X", Outcome::Swapped, {"Space", "Pad X"}, "Reload", {"R", "Pad A"}},
        {"Fire", "Mouse Right", Outcome::Swapped, {"Mouse Right", "Pad RT"}, "Zoom", {"Mouse Left", "Pad LT"}},
        {"Reload", "Pad RT", Outcome::Swapped, {"R", "Pad RT"}, "Fire", {"Mouse Left", "Pad X"}},
        // A key of several is replaced by the one pressed.
        {"Forward", "I", Outcome::Bound, {"I"}},
        // An input replaces those of its own kind: the wheel's notches, or the d-pad's arms,
        // trade places and the keys and shoulders stay with their actions.
        {"Select Next Weapon",
         "Wheel Down",
         Outcome::Swapped,
         {"E", "Wheel Down", "Pad RB", "Pad Right"},
         "Select Previous Weapon",
         {"Q", "Wheel Up", "Pad Left"}},
        {"Select Previous Weapon",
         "Wheel Up",
         Outcome::Swapped,
         {"Q", "Wheel Up", "Pad Left"},
         "Select Next Weapon",
         {"E", "Wheel Down", "Pad RB", "Pad Right"}},
        {"Select Next Weapon",
         "Pad Left",
         Outcome::Swapped,
         {"E", "Wheel Up", "Pad RB", "Pad Left"},
         "Select Previous Weapon",
         {"Q", "Wheel Down", "Pad Right"}},
        // Without an input of the pressed one's kind, the action's inputs of its device go.
        {"Fire", "F", Outcome::Bound, {"F", "Pad RT"}},
        {"Select Next Weapon",
         "Q",
         Outcome::Swapped,
         {"Q", "Wheel Up", "Pad RB", "Pad Right"},
         "Select Previous Weapon",
         {"E", "Wheel Down", "Pad Left"}},
        {"Move", "Pad Right Stick", Outcome::Swapped, {"Pad Right Stick"}, "Look", {"Pad Left Stick"}},
        {"Reload", "R", Outcome::Unchanged, {"R", "Pad X"}},
        // What the menus need is never taken.
        {"Reload", "Return", Outcome::Refused, {"R", "Pad X"}},
        {"Reload", "F11", Outcome::Refused, {"R", "Pad X"}},
        {"Reload", "3", Outcome::Refused, {"R", "Pad X"}},
        {"Reload", "Escape", Outcome::Cancelled, {"R", "Pad X"}},
        {"Reload", "Pad Start", Outcome::Cancelled, {"R", "Pad X"}},
        // A stick drifting while a button is awaited, or a key while a stick is, leaves the wait on.
        {"Reload", "Pad Left Stick", Outcome::Passed, {"R", "Pad X"}, "", {}, true},
        {"Look", "K", Outcome::Passed, {"Pad Right Stick"}, "", {}, true},
        {"Reload", "No Such Key", Outcome::Passed, {"R", "Pad X"}, "", {}, true},
    };
    for (const Case& c : cases) {
        std::ostringstream errors;
        // A new object for each row starts from the defaults, so a swap in one row cannot reach
        // the next.
        InputBindings bindings("", errors);
        ASSERT_TRUE(bindings.StartCapture(c.action)) << c.action;
        EXPECT_EQ(bindings.Offer(c.input), c.outcome) << c.action << " " << c.input;
        EXPECT_EQ(bindings.Inputs(c.action), c.mine) << c.action << " " << c.input;
        if (*c.other) {
            EXPECT_EQ(bindings.Inputs(c.other), c.others) << c.action << " " << c.input;
        }
        EXPECT_EQ(bindings.Capturing().has_value(), c.stillWaiting) << c.action << " " << c.input;
        // Every outcome leaves a note, even one that changes nothing.
        EXPECT_FALSE(bindings.Note().empty());
    }
}

TEST(InputBindings, PauseStaysOnEscapeAndStartAndNothingWaitsWithoutAPress)
{
    std::ostringstream errors;
    InputBindings bindings("", errors);
    EXPECT_FALSE(bindings.StartCapture("Pause"));
    EXPECT_FALSE(bindings.StartCapture("No Such Action"));
    // With no capture running, since both calls above were refused, an offered input is passed
    // over and no binding changes.
    EXPECT_EQ(bindings.Offer("T"), Outcome::Passed);
    EXPECT_EQ(bindings.Inputs("Reload"), (Inputs{"R", "Pad X"}));
    EXPECT_EQ(bindings.ActionsOf("Escape"), (std::vector<std::string_view>{"Pause"}));
}

TEST(InputBindings, TheFileReadsBackWhatWasWrittenAndADamagedOneNamesItsLine)
{
    InputBindings::Table changed = InputBindings::Defaults();
    // Pad RB is by default one of Select Next Weapon's inputs, and Parse refuses an input held by
    // two actions. The two edits therefore belong together: row 14 gives Pad RB up as row 0 takes
    // it.
    changed[0] = {"Mouse Middle", "Pad RB"};
    changed[14] = {"E", "Pad Right"};
    EXPECT_EQ(InputBindings::Parse(InputBindings::Format(changed), nullptr), changed);
    // Actions that the text doesn't mention keep their defaults, so a text without any bindings is
    // valid.
    EXPECT_EQ(InputBindings::Parse("# nothing but a comment\n\n", nullptr), InputBindings::Defaults());

    struct Case {
        const char* text;
        const char* error;
    };
    const Case damaged[] = {
        {"Reload R", "line 1: expected ACTION = INPUT"},
        {"\nReload = R\nDance = J\n", "line 3: no action \"Dance\""},
        {"Reload = Pad Q", "no input \"Pad Q\""},
        {"Reload = r", "no input \"r\""},
        {"Reload = Return", "\"Return\" is kept for the menus"},
        {"Pause = P", "\"Pause\" cannot be changed"},
        {"Move = W", "\"Move\" cannot take \"W\""},
        {"Reload = R\nReload = T", "line 2: \"Reload\" given twice"},
        {"Reload = G", "\"G\" is bound to both \"Reload\" and \"Throw Grenade\""},
    };
    for (const Case& c : damaged) {
        std::string error;
        EXPECT_FALSE(InputBindings::Parse(c.text, &error)) << c.text;
        // Only a part of the message is compared, so it may say more around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(InputBindings, ChangesAreKeptAndADamagedFileIsMovedAsideWithOneLine)
{
    TempFolder dir;
    const std::string file = dir.File("config/strikeline/controls.cfg");
    std::ostringstream errors;
    {
        // The first object is gone before the file is read back, so the next one can only learn of
        // the change from disk.
        InputBindings bindings(file, errors);
        bindings.Load();  // none yet: the defaults, silently
        ASSERT_TRUE(bindings.StartCapture("Reload"));
        bindings.Offer("T");
    }
    InputBindings again(file, errors);
    again.Load();
    EXPECT_EQ(again.Inputs("Reload"), (Inputs{"T", "Pad X"}));
    again.RestoreDefaults();
    // again is still alive here, so RestoreDefaults must have written the file itself and not left
    // that to a destructor.
    InputBindings restored(file, errors);
    restored.Load();
    EXPECT_EQ(restored.Inputs("Reload"), (Inputs{"R", "Pad X"}));
    // Nothing has been reported so far, so the single line counted below comes from the damaged
    // file alone.
    EXPECT_EQ(errors.str(), "");

    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it. Its first line is valid and only the second is bad.
    std::ofstream(file) << "Reload = T\nJump = Nowhere\n";
    InputBindings damaged(file, errors);
    damaged.Load();
    // One bad line rejects the whole file: the valid "Reload = T" is not applied either.
    EXPECT_EQ(damaged.Current(), InputBindings::Defaults());
    const std::string said = errors.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("line 2: no input \"Nowhere\""), std::string::npos) << said;
    EXPECT_NE(said.find(file + ".damaged"), std::string::npos) << said;
    std::ifstream aside(file + ".damaged");
    std::string first;
    std::getline(aside, first);
    EXPECT_EQ(first, "Reload = T") << "the player's file is kept as it was";
    // The damaged file was moved, not copied, so nothing is left under the old name for the next
    // Load to trip over.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace sl::test
