#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/types.h>

#include "tests/support/TempFolder.h"

namespace sl::test {

// The windowed game on a virtual X server of its own, driven through --console: script lines go
// to its standard input, its dumps and other printed lines are read back, and real X input (keys,
// mouse buttons, pointer motion) reaches its window through xdotool, as a person's devices would.
//
//     ConsoleGame game({.args = {"--scene", "1"}});
//     ASSERT_TRUE(game.Started()) << game.Problem();
//     game.KeyDown("w"); game.Send("wait 1"); game.KeyUp("w");
//     const nlohmann::json state = game.Dump();
//
// Lines run in order, so a Dump() after a `wait` sees the frames the wait ran. The game, its X
// server and its data folder go away with the object.
class ConsoleGame {
public:
    struct Setup {
        std::vector<std::string> args{};  // more program options ("--scene", "1", ...)
        int width = 1280;                 // the window's and the X screen's size
        int height = 720;
        std::vector<std::string> environment{};  // more "NAME=value" for the program
        std::chrono::seconds timeout{90};        // the longest wait for a printed line
    };

    explicit ConsoleGame(Setup setup);
    ConsoleGame() : ConsoleGame(Setup{}) {}
    ~ConsoleGame();
    ConsoleGame(const ConsoleGame&) = delete;
    ConsoleGame& operator=(const ConsoleGame&) = delete;

    // The window is up and has the focus; else Problem() says what went wrong.
    bool Started() const { return started_; }
    const std::string& Problem() const { return problem_; }
    const std::string& DataDir() const { return dataDir_; }

    // Sends one script line.
    void Send(std::string_view line);
    // Sends `dump` and returns the state it prints; null after the timeout or when the game ended.
    nlohmann::json Dump();
    // Dumps every quarter second of game time until `ready` holds for the state, for at most
    // `seconds`: the last state either way. For what a window needs a moment to settle into
    // (the focus, the captured mouse) on a slow or busy machine.
    nlohmann::json DumpWhen(const std::function<bool(const nlohmann::json&)>& ready, double seconds = 15);
    // The next printed line starting with `prefix` (lines before it are passed over).
    std::optional<std::string> ReadLine(std::string_view prefix);
    // `locate NAME`: x0 y0 x1 y1 in window pixels.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    std::optional<Box> Locate(std::string_view name);
    // `screenshot` into the data folder; the file's path once written.
    std::optional<std::string> Screenshot(const std::string& name);
    // Sends `quit` and waits for the program: its exit code (-1 when it had to be ended).
    int Quit();
    // Everything the program wrote on stderr so far.
    std::string Errors() const;

    // Real X input through xdotool; each returns whether xdotool did it. Key names are X key
    // names ("w", "Escape", "Return", "F11"); buttons 1 left, 2 middle, 3 right, 4/5 the wheel.
    bool Key(std::string_view key);
    bool KeyDown(std::string_view key);
    bool KeyUp(std::string_view key);
    bool Click(int button);
    bool ButtonDown(int button);
    bool ButtonUp(int button);
    bool MoveTo(int x, int y);
    bool MoveBy(int dx, int dy);
    // Runs xdotool with these arguments on the game's display.
    bool Xdotool(const std::vector<std::string>& args);

private:
    bool StartServer();
    bool StartGame();
    void ReadOutput();
    void EndProcess(pid_t& pid, std::chrono::milliseconds grace);

    Setup setup_;
    TempFolder folder_;
    std::string dataDir_;
    std::string display_;
    pid_t server_ = -1;
    pid_t game_ = -1;
    int input_ = -1;   // the game's standard input
    int output_ = -1;  // its standard output, read by reader_
    bool started_ = false;
    std::string problem_;

    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable printed_;
    std::vector<std::string> lines_;
    std::size_t nextLine_ = 0;
    bool outputEnded_ = false;
};

}  // namespace sl::test
