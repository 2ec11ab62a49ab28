/*
 * Starts the game without --headless and checks that it ends with exit code 2 when no display can
 * be reached or a window flag is wrong. The helper takes the display variables away for one run
 * and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

// Runs with no display to open a window on, then puts the environment back.
ProgramRun RunWithoutDisplay(const std::vector<std::string>& args)
{
    // An empty optional marks a variable that was not set, so it stays unset afterwards, while one
    // set to an empty text gets that back.
    std::optional<std::string> saved[2];
    const char* names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 2; ++i) {
        // Copied before unsetenv, which may invalidate the pointer from getenv.
        if (const char* value = std::getenv(names[i])) saved[i] = value;
        ::unsetenv(names[i]);
    }
    ProgramRun run = RunStrikeline(args);
    for (int i = 0; i < 2; ++i)
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
    return run;
}

TEST(WindowProgram, WithoutADisplayTheGameSaysSoInOneLineNamingHeadless)
{
    TempFolder dir;
    const ProgramRun run = RunWithoutDisplay({"--data-dir", dir.File("data"), "--frames", "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST(WindowProgram, TheWindowFlagsAreChecked)
{
    // 10 is a number but is refused as a width. The last two flags contradict each other.
    const std::vector<std::vector<std::string>> bad = {
        {"--vsync", "maybe"}, {"--width", "10"}, {"--height", "big"}, {"--fullscreen", "--windowed"}};
    for (const auto& args : bad) EXPECT_EQ(RunStrikeline(args).exitCode, 2) << args.front();
}

}  // namespace
}  // namespace sl::test
