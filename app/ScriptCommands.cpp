/*
 * Adds the general script commands, which load scenes, work widgets, run frames, set preferences
 * and the date, and print the dump. Each handler parses and checks its arguments before it changes
 * anything, and returns an error text or nothing. Widgets are found by object name through one
 * shared search, and buttons must also be within a player's reach. Commands that wait do so by
 * running game frames in place, so a script line ends only when its wait is over.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>

#include "app/Features.h"
#include "app/Game.h"
#include "platform/Layout.h"
#include "platform/Utf8.h"
#include "platform/Widgets.h"

namespace sl {

namespace {

using Result = std::optional<std::string>;

// Bounds that keep a script's frame loop finite and its time arithmetic exact.
constexpr double kLongestWait = 24 * 60 * 60;
// Together with the longest wait, this is checked before any frame runs, so a mistyped number
// fails at once.
constexpr long long kMostFrames = 10'000'000;

// The first live component of type T on an active object named `name`, in scene order.
template <class T, class Accept>
T* FindWidget(World& world, std::string_view name, Accept accept)
{
    T* found = nullptr;
    world.ForEachActive([&](GameObject& o) {
        // The walk goes on after a match, so this test is what keeps the first one. A widget that
        // is refused does not end the search: a later object of the same name can still be chosen.
        if (found || o.Name() != name) return;
        if (auto* t = o.GetComponent<T>(); t && t->IsLive() && accept(*t)) found = t;
    });
    return found;
}

// A button behind a panel that blocks clicks can't be reached by a player, so not by a script either.
bool Covered(const Button& button)
{
    const GameObject* root = CanvasRootOf(button.Object());
    const Canvas* canvas = root ? root->GetComponent<Canvas>() : nullptr;
    // A button with no canvas above it counts as uncovered.
    return canvas && BehindBlockingPanel(button.Object(), CanvasSize(*canvas, 0, 0));
}

// What `until` waits for, by its first word; each reads the world once a frame.
struct Condition {
    std::string_view name;
    // Plain function pointers are enough because the lambdas in the table capture nothing.
    bool (*holds)(World& world, std::string_view object);
};

// "active" and "gone" are exact opposites and look at any object of that name, while "button" also
// needs the button to be live, interactable and uncovered.
constexpr Condition kConditions[] = {
    {"button",
     [](World& w, std::string_view name) {
         return FindWidget<Button>(w, name, [](Button& b) { return b.interactable && !Covered(b); }) != nullptr;
     }},
    {"active", [](World& w, std::string_view name) { return w.Find(name) != nullptr; }},
    {"gone", [](World& w, std::string_view name) { return w.Find(name) == nullptr; }},
};

// until button|active|gone NAME SECONDS: runs frames until the condition holds, or fails after
// SECONDS of real (unscaled) time, so bullet time or a pause cannot make it wait for ever.
Result RunUntil(Game& game, std::string_view args)
{
    constexpr const char* kUsage = "until: expected button|active|gone NAME SECONDS";
    auto [what, rest] = script::SplitWord(args);
    const std::string_view line = script::Trim(rest);
    // The last blank separates the seconds, so the name may contain blanks: "gone Main Menu 2.5"
    // waits for "Main Menu" with 2.5 seconds. "gone 2" has no blank left after the first word and
    // gets the usage text.
    const auto blank = line.find_last_of(" \t");
    if (blank == std::string_view::npos) return kUsage;
    const std::string_view name = script::Trim(line.substr(0, blank));
    const auto seconds = script::ParseNumber(line.substr(blank + 1));
    const auto condition = std::find_if(std::begin(kConditions), std::end(kConditions),
                                        [&](const Condition& c) { return c.name == what; });
    // Zero seconds is accepted; unknown words, empty names, negative times and waits over a day
    // are not.
    if (condition == std::end(kConditions) || name.empty() || !seconds || *seconds < 0 || *seconds > kLongestWait)
        return kUsage;
    World& world = game.GetWorld();
    // The small margin keeps rounding in the summed frame times from ending the wait a frame
    // early. It also means that a wait of 0 seconds still runs a frame before it can fail.
    const double until = world.UnscaledTime() + *seconds + 1e-6;
    // The condition is tested before the time, so one that comes true on the last frame still
    // succeeds.
    while (!condition->holds(world, name)) {
        if (world.UnscaledTime() >= until)
            return "until: " + std::string(what) + " " + std::string(name) + " not so after " +
                   std::string(line.substr(blank + 1)) + " s";
        game.Frame();
    }
    return std::nullopt;
}

}  // namespace

// The handlers hold references to the game and its world, so both must outlive the runner's use of
// them.
void AddScriptCommands(Game& game)
{
    Engine& world = game.GetWorld();
    ScriptRunner& runner = game.Runner();
    runner.AddCommand("scene", [&world](std::string_view args) -> Result {
        auto index = script::ParseInteger(args);
        if (!index) return "scene: expected a build index";
        // The range is checked on the wide integer, before it is narrowed to int.
        if (*index < 0 || *index >= world.SceneCount()) return "scene: no scene " + std::string(args);
        world.LoadSceneNow(static_cast<int>(*index));
        return std::nullopt;
    });
    runner.AddCommand("click", [&world](std::string_view args) -> Result {
        const std::string_view name = script::Trim(args);
        if (name.empty()) return "click: expected a button name";
        auto* button = FindWidget<Button>(world, name, [](Button& b) { return b.interactable && !Covered(b); });
        // A second search without the cover test runs only after the first has failed, to tell a
        // covered button from one that is missing or disabled.
        if (!button && FindWidget<Button>(world, name, [](Button& b) { return b.interactable; }))
            return "click: the button \"" + std::string(name) + "\" is behind a panel that covers it";
        if (!button) return "click: no active, interactable button named \"" + std::string(name) + "\"";
        button->Click();
        return std::nullopt;
    });
    runner.AddCommand("type", [&world](std::string_view args) -> Result {
        // The name ends at the first blank, so a field with a blank in its name cannot be reached.
        // The rest of the line is the text; with none, the field is set to an empty text.
        auto [name, text] = script::SplitWord(args);
        if (name.empty()) return "type: expected an input field name";
        auto* field = FindWidget<InputField>(world, name, [](InputField&) { return true; });
        if (!field) return "type: no active input field named \"" + std::string(name) + "\"";
        field->SetText(std::string(text));
        return std::nullopt;
    });
    runner.AddCommand("slide", [&world](std::string_view args) -> Result {
        auto [name, value] = script::SplitWord(args);
        // A missing value fails here too, since empty text is not a number.
        auto number = script::ParseNumber(value);
        if (name.empty() || !number) return "slide: expected a slider name and a value";
        auto* slider = FindWidget<Slider>(world, name, [](Slider&) { return true; });
        if (!slider) return "slide: no active slider named \"" + std::string(name) + "\"";
        slider->SetValue(static_cast<float>(*number));
        return std::nullopt;
    });
    runner.AddCommand("wait", [&game](std::string_view args) -> Result {
        auto seconds = script::ParseNumber(args);
        // ParseNumber has already refused infinities and NaN, so these comparisons cover every
        // value left.
        if (!seconds || *seconds < 0 || *seconds > kLongestWait) return "wait: expected seconds, at most a day";
        game.RunFor(*seconds);
        return std::nullopt;
    });
    runner.AddCommand("until", [&game](std::string_view args) { return RunUntil(game, args); });
    runner.AddCommand("frames", [&game](std::string_view args) -> Result {
        auto count = script::ParseInteger(args);
        if (!count || *count < 0 || *count > kMostFrames)
            return "frames: expected a number of frames, at most 10000000";
        game.RunFrames(*count);
        return std::nullopt;
    });
    runner.AddCommand("profile", [&game](std::string_view args) -> Result {
        auto [type, rest] = script::SplitWord(args);
        // The key may be quoted to hold blanks: int "best score" 12 stores 12 under best score.
        auto key = script::SplitKey(rest);
        if (!key) return "profile: expected int|float|string KEY VALUE";
        auto& [name, value] = *key;
        // Text that is not UTF-8 could never be shown or dumped.
        if (!IsValidUtf8(name) || !IsValidUtf8(value)) return "profile: the key and value must be valid UTF-8";
        if (type == "string") {
            // A string may be empty; the two number types refuse an empty value.
            game.Prefs().SetString(name, std::string(value));
        } else if (type == "int") {
            auto number = script::ParseInteger(value);
            // Parsing is 64-bit so that 2147483648 is seen and refused here instead of being
            // changed by the cast.
            if (!number || *number < INT32_MIN || *number > INT32_MAX) return "profile: not a 32-bit integer";
            game.Prefs().SetInt(name, static_cast<int>(*number));
        } else if (type == "float") {
            auto number = script::ParseNumber(value);
            // A double such as 1e39 is finite but beyond the largest float, and converting it
            // would be undefined.
            if (!number || std::abs(*number) > std::numeric_limits<float>::max()) return "profile: not a finite float";
            game.Prefs().SetFloat(name, static_cast<float>(*number));
        } else {
            return "profile: the type is int, float or string";
        }
        return std::nullopt;
    });
    runner.AddCommand("date", [&game](std::string_view args) -> Result {
        auto date = ParseLocalDate(script::Trim(args));
        if (!date) return "date: expected YYYY-MM-DD";
        game.Clock().SetDate(date);
        return std::nullopt;
    });
    runner.AddCommand("dump", [&game](std::string_view args) -> Result {
        if (!script::Trim(args).empty()) return "dump: takes no arguments";
        // std::endl flushes, so the dump is out before the next command starts.
        std::cout << game.Dump().Text() << std::endl;
        return std::nullopt;
    });
    // What a phone does when the player leaves the game and comes back; the
    // desktop has no such moment, so scripts stand in for it.
    runner.AddCommand("application", [&world](std::string_view args) -> Result {
        const std::string_view state = script::Trim(args);
        // Only the two exact words pass, so the comparison below can treat anything but "pause" as
        // "resume".
        if (state != "pause" && state != "resume") return "application: expected pause or resume";
        world.SetApplicationPaused(state == "pause");
        return std::nullopt;
    });
}

}  // namespace sl
