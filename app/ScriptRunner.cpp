/*
 * Splits script text into lines and words and hands each line to the command registered for it.
 * RunFile reads a whole file and passes its lines one by one to RunLine, which handles quit itself
 * and looks the rest up in the map. The parsing helpers return views into the text they are given,
 * so that text must outlive the results.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <iostream>

#include "app/Options.h"
#include "services/TextFile.h"

namespace sl {

namespace script {

std::string_view Trim(std::string_view text)
{
    // Carriage returns count as blanks, so files with Windows line ends work.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::pair<std::string_view, std::string_view> SplitWord(std::string_view text)
{
    text = Trim(text);
    const auto blank = text.find_first_of(" \t");
    if (blank == std::string_view::npos) return {text, {}};
    return {text.substr(0, blank), Trim(text.substr(blank))};
}

// Only the key is copied into a string; the value remains a view of the input.
std::optional<std::pair<std::string, std::string_view>> SplitKey(std::string_view text)
{
    text = Trim(text);
    if (text.empty() || text.front() != '"') {
        auto [word, rest] = SplitWord(text);
        if (word.empty()) return std::nullopt;
        return std::pair{std::string(word), rest};
    }
    // There is no escape for a quote inside the key: the next one closes it, and a key left open
    // is refused.
    const auto close = text.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    return std::pair{std::string(text.substr(1, close - 1)), Trim(text.substr(close + 1))};
}

std::optional<long long> ParseInteger(std::string_view text)
{
    text = Trim(text);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12x" fails, as does a number too large for the type. A
    // leading plus sign is refused by from_chars.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(std::string_view text)
{
    text = Trim(text);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "inf" and "nan" as numbers, so the finite check is what keeps them from
    // callers.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace script

// A name registered twice keeps the later command.
void ScriptRunner::AddCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

std::optional<std::string> ScriptRunner::RunLine(std::string_view line)
{
    auto [name, args] = script::SplitWord(line);
    // Tested before the map, so a command registered under this name would never be reached.
    if (name == "quit") {
        if (!args.empty()) return "quit: takes no arguments";
        quit_ = true;
        return std::nullopt;
    }
    // A two-word command ("await promotion") comes before the one-word command of its first word.
    if (auto [second, rest] = script::SplitWord(args); !second.empty()) {
        auto pair = commands_.find(std::string(name) + " " + std::string(second));
        // The command gets what follows its second word: "await promotion 30" passes "30".
        if (pair != commands_.end()) return pair->second(rest);
    }
    auto it = commands_.find(name);
    if (it == commands_.end()) return "unknown command \"" + std::string(name) + "\"";
    return it->second(args);
}

int ScriptRunner::RunFile(const std::string& path)
{
    const TextFile file = TextFile::Read(path);
    if (!file.text) {
        std::cerr << file.error << "\n";
        return kExitBadCommandLine;
    }
    std::string_view rest = *file.text;
    for (int number = 1; !rest.empty(); ++number) {
        const auto end = rest.find('\n');
        const std::string_view text = script::Trim(rest.substr(0, end));
        // The last line may lack a newline; then everything left is removed and the loop ends.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Skipped lines still pass through the loop's increment, so reported numbers match the
        // file.
        if (text.empty() || text.front() == '#') continue;
        if (auto error = RunLine(text)) {
            std::cerr << path << ":" << number << ": " << *error << "\n";
            return kExitScriptFailed;
        }
        if (quit_) break;
    }
    return kExitOk;
}

}  // namespace sl
