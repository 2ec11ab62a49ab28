/*
 * Turns bytes from a descriptor into whole script lines and runs them. Fill appends the result of
 * one read to buffer_, TakeLine cuts lines off its front, and Next alternates the two until it has
 * a line, meets the end of input or, when not waiting, gets nothing new. The headless loop runs
 * one such line at a time.
 */
#include "app/Console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "app/Game.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"

namespace sl {

ConsoleInput::ConsoleInput(int fd) : fd_(fd) {}

bool ConsoleInput::DroppedLongLine()
{
    const bool dropped = dropped_;
    dropped_ = false;
    return dropped;
}

std::optional<std::string> ConsoleInput::TakeLine()
{
    const auto end = buffer_.find('\n');
    if (end == std::string::npos) {
        // An unfinished last line is handed out once, since the exchange empties the buffer; the
        // tail of a dropped line is discarded below instead.
        if (ended_ && !buffer_.empty() && !skipping_) return std::exchange(buffer_, {});
        if (ended_) buffer_.clear();
        return std::nullopt;
    }
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    // This newline ends the over-long line, so the piece before it is thrown away and the
    // following line is tried.
    if (skipping_) {
        skipping_ = false;
        return TakeLine();
    }
    return line;
}

bool ConsoleInput::Fill(int timeoutMs)
{
    if (ended_) return false;
    pollfd watched{fd_, POLLIN, 0};
    const int ready = ::poll(&watched, 1, timeoutMs);
    // True without data means "ask again": a signal or a timeout leaves ended_ unset.
    if (ready < 0 && errno == EINTR) return true;
    if (ready == 0) return true;
    char chunk[4096];
    const ssize_t got = ready < 0 ? -1 : ::read(fd_, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(got));
    // A line that never ends must not grow without bound: drop it up to its end.
    if (buffer_.find('\n') == std::string::npos && buffer_.size() > kLongestLine) {
        buffer_.clear();
        skipping_ = dropped_ = true;
    }
    return true;
}

std::optional<std::string> ConsoleInput::Next(bool wait)
{
    for (;;) {
        if (auto line = TakeLine()) return line;
        if (ended_) return std::nullopt;
        const std::size_t before = buffer_.size();
        Fill(wait ? -1 : 0);
        // An unchanged size means nothing was there yet. At the end of input the loop goes round
        // once more, so TakeLine can still give an unterminated last line.
        if (!wait && buffer_.size() == before && !ended_) return std::nullopt;
    }
}

void RunConsoleLine(ScriptRunner& runner, std::string_view line)
{
    const std::string_view text = script::Trim(line);
    if (text.empty() || text.front() == '#') return;
    if (auto error = runner.RunLine(text)) {
        std::cout.flush();
        std::cerr << "console: " << *error << std::endl;
    }
    std::cout.flush();
    std::fflush(stdout);
}

int RunHeadlessConsole(Game& game, ConsoleInput& input)
{
    while (!game.Runner().QuitRequested()) {
        auto line = input.Next(/*wait=*/true);
        if (input.DroppedLongLine()) std::cerr << "console: a line over 64 KiB was dropped" << std::endl;
        if (!line) {
            if (input.Ended()) break;
            continue;
        }
        RunConsoleLine(game.Runner(), *line);
    }
    return kExitOk;
}

}  // namespace sl
