#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "tests/support/RunProgram.h"
#include "tests/support/StartProcess.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace sl::test {
namespace {

using nlohmann::json;

// The headless game driven line by line through --console: it runs frames only for the lines
// it is sent, so the newcomer below plays the same game at any machine speed.
class HeadlessConsole {
public:
    explicit HeadlessConsole(const std::string& dataDir)
    {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        pid_ = StartProcess({STRIKELINE_BINARY, "--headless", "--console", "--seed", "1", "--data-dir", dataDir},
                            environ, &actions, nullptr);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~HeadlessConsole()
    {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0 && to_ && from_; }

    void Send(const std::string& line)
    {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
    }
    json Dump()
    {
        Send("dump");
        char buffer[1 << 16];
        std::string line;
        while (std::fgets(buffer, sizeof buffer, from_)) {
            line += buffer;
            if (line.empty() || line.back() != '\n') continue;
            if (line[0] == '{') return json::parse(line);
            line.clear();
        }
        return nullptr;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// A player who has never seen the map: it knows only what the HUD's marks say (their bearing
// and distance) and which way it looks. It turns toward the nearest mark and walks; when a
// wall holds it, it turns aside for a few steps and tries again.
TEST(Newcomer, WalkingTowardTheNearestMarkMeetsASoldierWithin40SecondsOfMission1)
{
    TempFolder dir;
    HeadlessConsole game(dir.File("data"));
    ASSERT_TRUE(game.Started());
    game.Send("mission 1");
    game.Send("scene 1");
    game.Send("frames 2");

    constexpr double kLimit = 40.0;
    constexpr float kMet = 45.0f;  // metres: a soldier seen or heard this close is met
    double start = -1.0;
    std::vector<float> last;  // where it stood a second ago
    int detour = 0;           // half-seconds left on a way round
    float detourTurn = 70.0f;
    bool met = false;
    double when = 0.0;
    for (int step = 0; step < 200 && !met; ++step) {
        const json state = game.Dump();
        ASSERT_FALSE(state.is_null());
        const double now = state["time"];
        if (start < 0.0) start = now;
        when = now - start;
        if (when > kLimit) break;
        const json& markers = state["hud"]["markers"];
        const json* nearest = nullptr;
        for (const json& m : markers) {
            if (m["kind"] == "soldier" && m["distance"].get<float>() <= kMet) met = true;
            if (!nearest || m["distance"].get<float>() < (*nearest)["distance"].get<float>()) nearest = &m;
        }
        if (state["player"]["hitpoints"].get<float>() < 1000.0f) met = true;  // shot at: met the hard way
        if (met) break;
        ASSERT_NE(nearest, nullptr) << "nothing on the HUD says where to go, at " << when << " s";

        const std::vector<float> here = state["player"]["position"];
        if (step % 2 == 0) {
            if (!last.empty() && std::hypot(here[0] - last[0], here[2] - last[2]) < 0.6f && detour == 0) {
                detour = 3;
                detourTurn = -detourTurn;  // the other way round next time
            }
            last = here;
        }
        float heading = state["player"]["yaw"].get<float>() + (*nearest)["bearing"].get<float>();
        if (detour > 0) {
            heading += detourTurn;
            --detour;
        }
        game.Send("look " + std::to_string(heading) + " 0");
        game.Send("hold Forward");
        game.Send("frames 30");
    }
    EXPECT_TRUE(met) << "walked " << when << " s without meeting a soldier";
    EXPECT_LE(when, kLimit);
}

}  // namespace
}  // namespace sl::test
