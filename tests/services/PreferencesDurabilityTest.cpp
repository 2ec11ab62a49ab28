#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "services/SqlitePreferences.h"
#include "tests/support/TempFolder.h"

namespace sl {
namespace {

using Value = SqlitePreferences::Value;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 24;  // a third each of int, float and string keys

// The child's i-th set in round r: which key, and which value. The parent computes the same.
std::string KeyOf(int i) { return "Key" + std::to_string(i % kKeys); }

Value ValueOf(int round, int i)
{
    const int stamp = round * 100000 + i;
    switch (i % kKeys % 3) {
    case 0: return stamp;
    case 1: return static_cast<float>(stamp) + 0.5f;
    default: return "r" + std::to_string(round) + "-" + std::to_string(i) + std::string(i % 50, 'x');
    }
}

// A default that no set ever writes, of the type of key i.
Value NeverSet(int i)
{
    switch (i % kKeys % 3) {
    case 0: return std::numeric_limits<int>::min();
    case 1: return -1.0f;
    default: return "<never set>";
    }
}

Value Read(const SqlitePreferences& prefs, int i)
{
    const std::string key = KeyOf(i);
    const Value never = NeverSet(i);
    switch (i % kKeys % 3) {
    case 0: return prefs.GetInt(key, std::get<int>(never));
    case 1: return prefs.GetFloat(key, std::get<float>(never));
    default: return prefs.GetString(key, std::get<std::string>(never));
    }
}

// The child: opens the store and sets values until it is killed, reporting each set once it returned.
// It stops by itself only when the parent is gone or stops reading.
[[noreturn]] void WriteUntilKilled(const std::string& db, int round, int reportFd)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    SqlitePreferences prefs(db);
    for (int i = 0;; ++i) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) prefs.SetInt(KeyOf(i), v);
                if constexpr (std::is_same_v<T, float>) prefs.SetFloat(KeyOf(i), v);
                if constexpr (std::is_same_v<T, std::string>) prefs.SetString(KeyOf(i), v);
            },
            ValueOf(round, i));
        if (write(reportFd, &i, sizeof i) != sizeof i) break;
    }
    _exit(0);
}

std::string IntegrityCheck(const std::string& db)
{
    // Killed before it made the file (a busy machine, the first round): nothing to damage.
    if (!std::filesystem::exists(db)) return "ok";
    sqlite3* raw = nullptr;
    sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &stmt, nullptr);
    std::string result = "<no answer>";
    if (sqlite3_step(stmt) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close_v2(raw);
    return result;
}

// Reads the child's reports until `wanted` have come, or until the pipe closes when `wanted` is empty;
// returns the count. The limit only keeps a stuck child from hanging the suite.
int ReadReports(int fd, int reported, std::optional<int> wanted)
{
    auto giveUp = Clock::now() + std::chrono::seconds(120);
    while (!wanted || reported < *wanted) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) {
            if (Clock::now() > giveUp) {
                ADD_FAILURE() << "the writer was quiet for two minutes after " << reported << " sets";
                return reported;
            }
            continue;
        }
        int i = 0;
        const ssize_t n = read(fd, &i, sizeof i);
        if (n <= 0) return reported;
        EXPECT_EQ(i, reported) << "reports arrive in order";
        reported = i + 1;
        giveUp = Clock::now() + std::chrono::seconds(120);
    }
    return reported;
}

// The seed of the kill moments: STRIKELINE_DURABILITY_SEED replays a run, else a fixed one.
unsigned Seed()
{
    const char* text = std::getenv("STRIKELINE_DURABILITY_SEED");
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 1u;
}

// A writing process is killed at random moments, again and again: every set it had reported
// reads back afterwards, and the file is intact each time.
TEST(PreferencesDurability, EveryReportedSetSurvivesAKillOfTheWritingProcess)
{
    test::TempFolder folder;
    const std::string db = folder.File("profile.db");
    const unsigned seed = Seed();
    SCOPED_TRACE("STRIKELINE_DURABILITY_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    // Each round's kill: after a number of reported sets, then a pause that lands it anywhere in
    // the next set (or in the opening of the store, when no set is awaited).
    std::uniform_int_distribution<int> setsBeforeKill(0, 40);
    std::uniform_int_distribution<int> killAfterUs(0, 3000);

    std::map<std::string, Value> expected;  // key -> value it must read; absent: never set
    int totalSets = 0;
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteUntilKilled(db, round, pipeFds[1]);
        }
        close(pipeFds[1]);

        const int awaited = setsBeforeKill(random);
        int reported = ReadReports(pipeFds[0], 0, awaited);
        usleep(static_cast<useconds_t>(killAfterUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        reported = ReadReports(pipeFds[0], reported, std::nullopt);
        close(pipeFds[0]);
        totalSets += reported;

        for (int i = 0; i < reported; ++i) expected[KeyOf(i)] = ValueOf(round, i);
        ASSERT_EQ(IntegrityCheck(db), "ok") << "round " << round << ", after " << reported << " sets";

        SqlitePreferences prefs(db);
        for (int i = 0; i < kKeys; ++i) {
            const Value read = Read(prefs, i);
            // The set after the last report may have been committed just before the kill.
            if (i == reported % kKeys && read == ValueOf(round, reported)) {
                expected[KeyOf(i)] = read;
                continue;
            }
            auto it = expected.find(KeyOf(i));
            EXPECT_EQ(read, it == expected.end() ? NeverSet(i) : it->second)
                << KeyOf(i) << " in round " << round << " after " << reported << " sets";
        }
        for (auto& entry : std::filesystem::directory_iterator(folder.Path()))
            ASSERT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        if (HasFailure()) return;
    }
    std::cout << "[ info ] seed " << seed << ": " << kRounds << " kills, " << totalSets << " reported sets\n";
}

}  // namespace
}  // namespace sl
