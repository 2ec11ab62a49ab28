/*
 * Runs the game against a virtual X server, both as child processes, with pipes on the game's
 * standard input and output. The constructor goes in a fixed order because each step needs the one
 * before: the server gives display_, the game gives the pipes, the reader thread gives the lines
 * that the focus loop waits for. ReadOutput() appends to lines_ under mutex_ on its own thread,
 * and ReadLine() consumes them through nextLine_ on the caller's. Keys, buttons and pointer moves
 * bypass the pipes: a separate xdotool process sends them to the display.
 */
#include "tests/support/ConsoleGame.h"
#include "tests/support/StartProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace sl::test {

namespace {

using Clock = std::chrono::steady_clock;

// The environment of this process with `extra` set over it (a later entry of a name wins).
std::vector<std::string> Environment(const std::vector<std::string>& extra)
{
    std::vector<std::string> out;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    auto set = [&](const std::string& entry) {
        // Drops the older entry before adding the new one, so "A=1" followed by "A=2" leaves just
        // "A=2" and the program cannot pick up the wrong one.
        std::erase_if(out, [&](const std::string& e) { return nameOf(e) == nameOf(entry); });
        out.push_back(entry);
    };
    for (char** e = environ; *e; ++e) out.push_back(*e);
    for (const auto& entry : extra) set(entry);
    return out;
}

// The pointers lead into `strings`, which must outlive the result and stay unchanged while it is
// in use. The closing null marks the end of the list for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Starts a program found on PATH; -1 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& argv, std::vector<std::string> env,
            const posix_spawn_file_actions_t* actions)
{
    // `env` is taken by value, so the strings behind these pointers live until the start is done.
    std::vector<char*> vars = Pointers(env);
    return StartProcess(argv, vars.data(), actions, nullptr);
}

}  // namespace

ConsoleGame::ConsoleGame(Setup setup) : setup_(std::move(setup)), dataDir_(folder_.File("data"))
{
    // A write to a game that already ended must fail, not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    // On failure problem_ is already set and no reader thread runs; the destructor cleans up
    // whatever was opened by then.
    if (!StartServer() || !StartGame()) return;
    reader_ = std::thread([this] { ReadOutput(); });
    // The window is there once a dump says so; without a window manager the X server gives
    // the focus to the window under the pointer, so the pointer goes to the window's middle.
    const auto until = Clock::now() + setup_.timeout;
    while (Clock::now() < until) {
        // Repeated on each turn, since the window may come up only after an earlier move.
        MoveTo(setup_.width / 2, setup_.height / 2);
        const nlohmann::json state = Dump();
        // Null means that the game ended or stayed silent for the whole timeout, so more turns
        // would not help.
        if (state.is_null()) break;
        if (state.contains("window") && state["window"].value("focused", false)) {
            started_ = true;
            return;
        }
        Send("wait 0.1");
    }
    problem_ = "the game's window did not get the focus; stderr: " + Errors();
}

ConsoleGame::~ConsoleGame()
{
    // The order matters. The game must end first, which closes its end of the output pipe and lets
    // the reader's blocking read return; only after the join may output_ be closed, as the reader
    // uses it. The server goes last because the game draws on it. After Quit() game_ is -1 and
    // this step is skipped.
    if (game_ > 0) {
        Send("quit");
        EndProcess(game_, std::chrono::seconds(20));
    }
    if (input_ >= 0) ::close(input_);
    if (reader_.joinable()) reader_.join();
    if (output_ >= 0) ::close(output_);
    if (server_ > 0) EndProcess(server_, std::chrono::seconds(5));
}

bool ConsoleGame::StartServer()
{
    // -displayfd: the server picks a free display and writes its number.
    int ready[2];
    // The comma operator stores the message and then returns false.
    if (::pipe(ready) != 0) return problem_ = "no pipe", false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 3 in the child has to match the number given after -displayfd below.
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, folder_.File("xvfb.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string screen = std::to_string(setup_.width) + "x" + std::to_string(setup_.height) + "x24";
    server_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"}, Environment({}), &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    if (server_ < 0) {
        ::close(ready[0]);
        return problem_ = "cannot start Xvfb (tools/setup.sh installs it)", false;
    }
    std::string number;
    pollfd watched{ready[0], POLLIN, 0};
    const auto until = Clock::now() + std::chrono::seconds(30);
    // The newline shows that the number is complete, as it could arrive in pieces. This process
    // has closed its write end, so a server that dies early gives an end of file and leaves the
    // loop without waiting out the 30 seconds.
    while (Clock::now() < until && number.find('\n') == std::string::npos) {
        // Short waits of 200 ms let the loop look at its deadline again.
        if (::poll(&watched, 1, 200) <= 0) continue;
        char chunk[32];
        const ssize_t got = ::read(ready[0], chunk, sizeof chunk);
        if (got <= 0) break;
        number.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(ready[0]);
    if (number.find('\n') == std::string::npos) return problem_ = "Xvfb gave no display", false;
    // "99\n" becomes ":99", the form DISPLAY takes.
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

bool ConsoleGame::StartGame()
{
    int in[2], out[2];
    if (::pipe(in) != 0) return problem_ = "no pipe", false;
    if (::pipe(out) != 0) return problem_ = "no pipe", false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, folder_.File("stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child keeps only the copies made above. With its own copy of in[1] open it would never
    // see the end of its standard input.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> argv{STRIKELINE_BINARY, "--console",
                                  "--data-dir",      dataDir_,
                                  "--width",         std::to_string(setup_.width),
                                  "--height",        std::to_string(setup_.height)};
    argv.insert(argv.end(), setup_.args.begin(), setup_.args.end());
    std::vector<std::string> env{"DISPLAY=" + display_, "LIBGL_ALWAYS_SOFTWARE=1", "LP_NUM_THREADS=2",
                                 "SDL_AUDIODRIVER=dummy",
                                 // The bindings file: the test's own unless the setup names a folder.
                                 "XDG_CONFIG_HOME=" + folder_.File("config"),
                                 // The system's X and GL libraries keep memory to the end on purpose.
                                 "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0"};
    // The setup's entries come last, so Environment() lets them win over the defaults above.
    env.insert(env.end(), setup_.environment.begin(), setup_.environment.end());
    game_ = Spawn(argv, Environment(env), &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // Stored before the check of game_, so the destructor closes both even when the start failed.
    // Close-on-exec keeps the xdotool processes started later from inheriting them.
    input_ = in[1];
    output_ = out[0];
    ::fcntl(input_, F_SETFD, FD_CLOEXEC);
    ::fcntl(output_, F_SETFD, FD_CLOEXEC);
    if (game_ < 0) return problem_ = "cannot start the game", false;
    return true;
}

// Body of reader_: runs until the output pipe ends or fails. The lock is taken after the read, so
// a silent game does not block ReadLine() on the mutex.
void ConsoleGame::ReadOutput()
{
    std::string partial;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        std::lock_guard lock(mutex_);
        if (got <= 0) {
            // A last line without a newline still counts as a line.
            if (!partial.empty()) lines_.push_back(partial);
            outputEnded_ = true;
            printed_.notify_all();
            return;
        }
        partial.append(chunk, static_cast<std::size_t>(got));
        // A chunk can hold several lines or part of one: "a\nb\nc" adds "a" and "b" and keeps "c"
        // for the next read.
        for (auto end = partial.find('\n'); end != std::string::npos; end = partial.find('\n')) {
            lines_.push_back(partial.substr(0, end));
            partial.erase(0, end + 1);
        }
        printed_.notify_all();
    }
}

// Polls every 20 ms for the child to end by itself, then kills it and waits once more so that no
// zombie stays behind. A grace of zero goes straight to the kill. `pid` becomes -1 to mark the
// process as gone, so that nobody waits for it twice.
void ConsoleGame::EndProcess(pid_t& pid, std::chrono::milliseconds grace)
{
    const auto until = Clock::now() + grace;
    int status = 0;
    while (Clock::now() < until) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    pid = -1;
}

void ConsoleGame::Send(std::string_view line)
{
    if (input_ < 0) return;
    std::string text(line);
    text += '\n';
    for (std::size_t done = 0; done < text.size();) {
        // A pipe may take fewer bytes than offered, so the rest is sent in further turns. A write
        // to an ended game fails and is dropped quietly; the caller notices through a null Dump().
        const ssize_t wrote = ::write(input_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<std::size_t>(wrote);
    }
}

std::optional<std::string> ConsoleGame::ReadLine(std::string_view prefix)
{
    std::unique_lock lock(mutex_);
    const auto until = Clock::now() + setup_.timeout;
    for (;;) {
        // Lines passed over are consumed for good: a later call with another prefix will not find
        // them. The result is a copy, since the reader may move the strings once the lock is
        // released.
        while (nextLine_ < lines_.size()) {
            const std::string& line = lines_[nextLine_++];
            if (line.starts_with(prefix)) return line;
        }
        // Checked only after the stored lines are used up, so the last output of an ended game is
        // still delivered. The deadline covers the whole call, not each line.
        if (outputEnded_ || printed_.wait_until(lock, until) == std::cv_status::timeout) return std::nullopt;
    }
}

nlohmann::json ConsoleGame::Dump()
{
    Send("dump");
    const auto line = ReadLine("{");
    if (!line) return nullptr;
    // With exceptions off, a malformed line gives a discarded value instead of throwing.
    return nlohmann::json::parse(*line, nullptr, /*allow_exceptions=*/false);
}

nlohmann::json ConsoleGame::DumpWhen(const std::function<bool(const nlohmann::json&)>& ready, double seconds)
{
    constexpr double kStep = 0.25;
    nlohmann::json state = Dump();
    // Counts the game's waits, not real time: the default 15 seconds allow 60 waits. kStep must
    // agree with the number in the "wait" line. `ready` is not called on a null state.
    for (double waited = 0; !state.is_null() && !ready(state) && waited < seconds; waited += kStep) {
        Send("wait 0.25");
        state = Dump();
    }
    return state;
}

std::optional<ConsoleGame::Box> ConsoleGame::Locate(std::string_view name)
{
    Send("locate " + std::string(name));
    const auto line = ReadLine("locate " + std::string(name) + " ");
    if (!line) return std::nullopt;
    // 8 is "locate " plus the space after the name. For "Play" the first 12 characters of "locate
    // Play 10 20 30 40" are cut and the four numbers remain.
    std::istringstream words(line->substr(8 + name.size()));
    Box box;
    if (!(words >> box.x0 >> box.y0 >> box.x1 >> box.y1)) return std::nullopt;
    return box;
}

std::optional<std::string> ConsoleGame::Screenshot(const std::string& name)
{
    const std::string path = folder_.File(name);
    Send("screenshot " + path);
    // The dump after it comes once the picture is written.
    if (Dump().is_null() || !std::ifstream(path)) return std::nullopt;
    return path;
}

int ConsoleGame::Quit()
{
    // Also the answer when the game never started or Quit() already ran.
    if (game_ < 0) return -1;
    Send("quit");
    const auto until = Clock::now() + setup_.timeout;
    int status = 0;
    while (Clock::now() < until) {
        if (::waitpid(game_, &status, WNOHANG) == game_) {
            game_ = -1;
            // A normal end gives the exit code; an end by signal 6 gives 134.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EndProcess(game_, std::chrono::milliseconds(0));
    return -1;
}

std::string ConsoleGame::Errors() const
{
    std::ifstream in(folder_.File("stderr"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ConsoleGame::Xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const pid_t pid = Spawn(argv, Environment({"DISPLAY=" + display_}), &actions);
    posix_spawn_file_actions_destroy(&actions);
    // Waits for xdotool to finish, so calls in a row keep their order.
    return pid >= 0 && WaitForExit(pid) == 0;
}

bool ConsoleGame::Key(std::string_view key) { return Xdotool({"key", std::string(key)}); }
bool ConsoleGame::KeyDown(std::string_view key) { return Xdotool({"keydown", std::string(key)}); }
bool ConsoleGame::KeyUp(std::string_view key) { return Xdotool({"keyup", std::string(key)}); }
bool ConsoleGame::Click(int button) { return Xdotool({"click", std::to_string(button)}); }
bool ConsoleGame::ButtonDown(int button) { return Xdotool({"mousedown", std::to_string(button)}); }
bool ConsoleGame::ButtonUp(int button) { return Xdotool({"mouseup", std::to_string(button)}); }
bool ConsoleGame::MoveTo(int x, int y) { return Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }
bool ConsoleGame::MoveBy(int dx, int dy)
{
    // The "--" keeps a negative distance such as -5 from being read as an option.
    return Xdotool({"mousemove_relative", "--", std::to_string(dx), std::to_string(dy)});
}

}  // namespace sl::test
