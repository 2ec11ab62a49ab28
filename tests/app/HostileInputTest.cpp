/*
 * Feeds the program input it has to refuse or survive: script values out of range, text that is
 * not valid UTF-8 and files that cannot be read whole. A bad script line ends the run with 1, an
 * unusable script or settings file with 2, and broken text already stored in a profile is shown
 * with replacement characters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "services/SqlitePreferences.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

struct HostileInputTest : ::testing::Test {
    TempFolder dir;
    // Built from dir, so it has to be declared after it.
    std::string data = dir.File("data");
    // The variable belongs to the test process, so it is cleared here even when an assertion
    // leaves the test early; later tests would inherit it otherwise.
    ~HostileInputTest() override { unsetenv("STRIKELINE_SETTINGS"); }
    ProgramRun Script(const std::string& text) { return RunScript(data, dir.Write("s.txt", text)); }
};

// The reason is the part of stderr that gives the line number and the command.
struct BadLine {
    std::string text;
    const char* reason;
};

TEST_F(HostileInputTest, OutOfBoundsWaitsFramesFloatsAndTextAreScriptErrors)
{
    const BadLine cases[] = {
        {"wait 1e20", ":1: wait:"},
        {"wait 86401", ":1: wait:"},
        {"frames 10000001", ":1: frames:"},
        {"profile float Music 1e39", ":1: profile:"},
        {"profile float Music inf", ":1: profile:"},
        {"profile float Music nan", ":1: profile:"},
        {"profile string UserName AN\xff"
         "NA",
         ":1: profile:"},
        {"profile string UserName \xc3", ":1: profile:"},
        {"profile int \xed\xa0\x80 1", ":1: profile:"},
        {"scene 2\nteleport nan 0 0", ":2: teleport:"},
        {"scene 2\nteleport 0 inf 0", ":2: teleport:"},
        {"scene 2\nteleport 0 0 -1e39", ":2: teleport:"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Script(c.text + "\ndump\n");
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.text << " -> " << run.err;
        // No brace in the output means that the dump after the bad line never ran.
        EXPECT_EQ(run.out.find('{'), std::string::npos) << c.text;
    }
    // The counterpart that must pass: 3.4e38 still fits a float, and the name holds well-formed
    // multi-byte letters.
    const ProgramRun within = Script("frames 10\nprofile float Music 3.4e38\nprofile string UserName Grüße\ndump\n");
    EXPECT_EQ(within.exitCode, 0) << within.err;
}

TEST_F(HostileInputTest, AnOldProfileWithBrokenTextStillDumps)
{
    fs::create_directory(data);
    // The temporary is gone at the end of the statement, before the program opens the same
    // profile.
    SqlitePreferences(data + "/profile.db")
        .SetString("UserName",
                   "AN\xff"
                   "NA\xe2\x82");
    const ProgramRun run = Script("dump\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(Dumps(run.out).size(), 2u);
    // EF BF BD is the replacement character U+FFFD. The lone FF becomes one, and so does the
    // cut-off sequence E2 82 at the end.
    EXPECT_EQ(Dumps(run.out).back()["profile"]["UserName"], "AN\xef\xbf\xbdNA\xef\xbf\xbd");
}

// The summary line is read by a person: broken bytes come out as the dump shows them, never raw.
TEST_F(HostileInputTest, TheSummaryShowsBrokenTextAsTheDumpDoes)
{
    fs::create_directory(data);
    SqlitePreferences(data + "/profile.db")
        .SetString("UserName",
                   "AN\xff"
                   "NA\xc0\xaf"
                   "X\xe2\x82");
    const ProgramRun run = Script("summary\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string shown = Dumps(run.out).back()["profile"]["UserName"];
    // C0 AF gives two replacements, as neither byte can be part of valid text, while the
    // unfinished E2 82 gives one.
    EXPECT_EQ(shown, "AN\xef\xbf\xbdNA\xef\xbf\xbd\xef\xbf\xbdX\xef\xbf\xbd");
    EXPECT_NE(run.out.find(": " + shown + ", gold"), std::string::npos) << run.out;
}

// Files handed to the program that are no text it can read whole: exit 2 naming them.
TEST_F(HostileInputTest, ScriptAndSettingsFilesThatCannotBeReadWholeExitWithTwo)
{
    // One line of 1 MiB plus its line end. It is all remark characters, so only its size can be
    // the reason for refusing it.
    const std::string huge = dir.Write("huge.txt", std::string(1024 * 1024, '#') + "\n");
    const std::string folder = dir.File("folder");
    fs::create_directory(folder);
    // On Linux /proc/self/mem can be opened, but reading from its start fails, which tests the
    // read and not the opening.
    for (const std::string& script : {huge, std::string("/proc/self/mem")}) {
        const ProgramRun run = RunScript(data, script);
        EXPECT_EQ(run.exitCode, 2) << script << ": " << run.err;
        EXPECT_NE(run.err.find(script), std::string::npos) << run.err;
    }
    // This script is valid, so only the settings file can cause the exit with 2.
    const std::string script = dir.Write("s.txt", "dump\n");
    for (const std::string& settings : {huge, folder, std::string("/proc/self/mem")}) {
        setenv("STRIKELINE_SETTINGS", settings.c_str(), 1);
        const ProgramRun run = RunScript(data, script);
        EXPECT_EQ(run.exitCode, 2) << settings << ": " << run.err;
        EXPECT_NE(run.err.find(settings), std::string::npos) << run.err;
        // The settings are refused before the script gets to its dump.
        EXPECT_EQ(run.out, "") << settings;
    }
}

}  // namespace
}  // namespace sl::test
