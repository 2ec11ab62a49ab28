/*
 * Runs the game through scripts and command lines and checks what its user gets: exit codes, error
 * lines, trace lines and the JSON state printed by dump. In these tests a script line that fails
 * gives exit code 1, and a command line that is refused gives 2. The fixture keeps one data folder
 * for the length of a test, so profile values pass from one run to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using nlohmann::json;

// Needs at least one dump in the output, since back() on an empty list is undefined. The callers
// first assert that the run succeeded.
json LastDump(const std::string& out) { return Dumps(out).back(); }

struct ProgramTest : ::testing::Test {
    TempFolder dir;
    ProgramRun Script(const std::string& text, const std::vector<std::string>& extra = {})
    {
        return RunScript(dir.File("data"), dir.Write("s.txt", text), extra);
    }
};

TEST_F(ProgramTest, ProfileValuesSetInOneRunAreInTheNextRunsDump)
{
    auto first = Script("profile int Gold 250\nprofile string \"Day1 Reward\" Received\nprofile float Music 0.5\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The comment and the blank line must be skipped without stopping the run.
    auto second = Script("# a comment\n\ndump\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const json profile = LastDump(second.out)["profile"];
    EXPECT_EQ(profile["Gold"], 250);
    EXPECT_EQ(profile["Day1 Reward"], "Received");
    EXPECT_FLOAT_EQ(profile["Music"].get<float>(), 0.5f);
}

TEST_F(ProgramTest, TheDumpCarriesTheFrameClockAndScene)
{
    auto run = Script("frames 30\nwait 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json state = LastDump(run.out);
    // 30 frames and then one second at 60 frames a second make 30 + 60 = 90 frames, and 90 / 60
    // gives the 1.5 seconds below.
    EXPECT_EQ(state["frame"], 90);
    EXPECT_NEAR(state["time"].get<double>(), 1.5, 1e-6);
    EXPECT_EQ(state["timeScale"], 1.0);
    for (const char* field : {"scene", "profile", "active", "labels", "buttons", "images", "inputs", "sliders"})
        EXPECT_TRUE(state.contains(field)) << field;
}

struct BadScript {
    const char* text;
    const char* reason;
};

TEST_F(ProgramTest, AFailingLineStopsTheRunWithItsFileAndLine)
{
    const BadScript cases[] = {
        {"frames 1\nfly away\n", ":2: unknown command \"fly\""},
        {"\n# skipped\nclick Nothing\n", ":3: click: no active, interactable button named \"Nothing\""},
        {"frames lots\n", ":1: frames:"},
        {"profile int Gold many\n", ":1: profile:"},
        {"date 2026-02-30\n", ":1: date:"},
        {"scene 99\n", ":1: scene:"},
    };
    for (const auto& c : cases) {
        auto run = Script(std::string(c.text) + "dump\n");
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.text << " -> " << run.err;
        // A dump prints a JSON object, so a brace in the output would mean the appended dump still
        // ran.
        EXPECT_EQ(run.out.find("{"), std::string::npos) << "nothing after the failing line runs";
    }
}

TEST_F(ProgramTest, ABadCommandLineExitsWithTwoAndOneLine)
{
    // A script that cannot be found counts as a bad command line and gives 2, unlike a bad line
    // inside a script, which gives 1.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--frames", "-3"},
        {"--headless", "--date", "tomorrow"},
        {"--headless", "--script", dir.File("missing.txt")},
        {"--no-such-option"},
    };
    for (const auto& args : cases) {
        auto run = RunStrikeline(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        // Counting newlines also catches a message that lacks its line end.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(RunStrikeline({"--help"}).exitCode, 0);
}

TEST_F(ProgramTest, WithoutArgumentsTheDemoPlaysAFirstRunOnAThrowawayProfile)
{
    auto run = RunStrikeline({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The demo prints its trace lines without being given --trace.
    EXPECT_NE(run.out.find("trace: screen WelcomeMenu\n"), std::string::npos);
    EXPECT_NE(run.out.find("missions won 1, mission 2 open"), std::string::npos) << run.out;
}

TEST_F(ProgramTest, TraceShowsSceneLoads)
{
    auto run = Script("scene 1\nscene 0\n", {"--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("trace: scene 1\n"), std::string::npos);
    EXPECT_NE(run.out.find("trace: scene 0\n"), std::string::npos);
}

}  // namespace
}  // namespace sl::test
