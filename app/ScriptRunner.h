#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

// Runs a scenario script: one command a line, blank lines and lines starting
// with "#" skipped. The first failing line stops the run with FILE:LINE: reason;
// `quit` stops it there with success.
class ScriptRunner {
public:
    // A command gets the rest of its line (leading blanks removed) and returns
    // an error text, or nothing on success.
    using Command = std::function<std::optional<std::string>(std::string_view args)>;

    // `name` may be two words ("await promotion"): such a command takes lines
    // starting with both, before a one-word command of the first word.
    void AddCommand(std::string name, Command command);
    // 0 when every line ran, 1 when one failed, 2 when the file cannot be read (the reason is on stderr).
    int RunFile(const std::string& path);
    // Runs one line; the error text on failure.
    std::optional<std::string> RunLine(std::string_view line);
    // `quit` was run: a script stops there with success, the console ends the program.
    bool QuitRequested() const { return quit_; }

private:
    std::map<std::string, Command, std::less<>> commands_;
    bool quit_ = false;
};

// Small parsing helpers for commands.
namespace script {
std::optional<long long> ParseInteger(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);
// Splits off the first word; the rest has its leading blanks removed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text);
// A word, or a "quoted text" when it starts with a double quote.
std::optional<std::pair<std::string, std::string_view>> SplitKey(std::string_view text);
std::string_view Trim(std::string_view text);
}  // namespace script

}  // namespace sl
