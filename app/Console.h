#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sl {

class Game;
class ScriptRunner;

// Script lines read from a file descriptor (standard input for --console) as they arrive.
// Never blocks unless asked to, so a window can poll it between frames.
class ConsoleInput {
public:
    static constexpr std::size_t kLongestLine = 64 * 1024;

    explicit ConsoleInput(int fd);

    // The next whole line without its end. With `wait`, blocks until one arrives; nothing
    // when none is there yet, or at the end of input (then Ended()). A last line without
    // its newline still counts at the end of input.
    std::optional<std::string> Next(bool wait);
    bool Ended() const { return ended_ && buffer_.empty(); }
    // A line longer than kLongestLine was dropped since the last call (cleared by asking).
    bool DroppedLongLine();

private:
    std::optional<std::string> TakeLine();
    // Reads what is there (waiting up to `timeoutMs`, -1 for ever); false at the end of input.
    bool Fill(int timeoutMs);

    int fd_;
    std::string buffer_;
    bool ended_ = false;
    bool skipping_ = false;  // inside a dropped over-long line, until its end
    bool dropped_ = false;
};

// Runs one console line through the script runner: blank lines and "#" lines are skipped, a line
// that fails prints "console: reason" on stderr and nothing else changes. Output is flushed.
void RunConsoleLine(ScriptRunner& runner, std::string_view line);

// Headless: frames run only for the lines that ask for them. The end of input ends the run (0),
// as does `quit`.
int RunHeadlessConsole(Game& game, ConsoleInput& input);

}  // namespace sl
