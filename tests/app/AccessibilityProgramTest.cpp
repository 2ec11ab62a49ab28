/*
 * Runs the program from scripts and follows the accessibility choices through their config file:
 * clicks on the page write it, the next start reads it, and the dump shows the values in force. A
 * damaged file must cost only its bad line and must not be rewritten.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using nlohmann::json;

struct AccessibilityProgram : ::testing::Test {
    TempFolder dir;
    // Kept apart from the data folder, so the settings file can only be found if --config-dir is
    // followed.
    std::string Config() const { return dir.File("config"); }
    ProgramRun Script(const std::string& text)
    {
        return RunScript(dir.File("data"), dir.Write("s.txt", text), {"--config-dir", Config()});
    }
    // A missing file reads as an empty string, so the expectation on its text fails instead of the
    // helper.
    std::string ConfigFile() const
    {
        std::ifstream in(Config() + "/accessibility.conf");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Leads a new player from the name entry through the reward claims to the settings page, one click
// short of the accessibility page.
constexpr char kToTheSettings[] = R"(scene 0
frames 3
type UserNameInput VIPER
frames 1
click Submit
wait 0.5
click Claim
wait 1
click Claim
wait 0.5
click Claim
click Back
wait 1
click Settings
wait 1
)";

TEST_F(AccessibilityProgram, ChoicesMadeOnThePageAreInTheConfigFolderAndTheNextRunsDump)
{
    auto first =
        Script(std::string(kToTheSettings) + "dump\nclick Accessibility\nwait 1\nclick Text150\nclick CaptionsOn\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // This dump was taken before the page was opened, so it holds the defaults.
    EXPECT_EQ(Dumps(first.out).front()["accessibility"], (json{{"textSize", 100}, {"soundCaptions", false}}));
    EXPECT_NE(ConfigFile().find("textSize = 150\nsoundCaptions = on\n"), std::string::npos) << ConfigFile();

    auto second = Script("dump\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(Dumps(second.out).back()["accessibility"], (json{{"textSize", 150}, {"soundCaptions", true}}));
}

TEST_F(AccessibilityProgram, ADamagedFileIsNamedOnStderrAndLeftAsItIsWhileTheGamePlaysOn)
{
    std::filesystem::create_directories(Config());
    const std::string damaged = "textSize = 99\nsoundCaptions = on\n";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts.
    std::ofstream(Config() + "/accessibility.conf") << damaged;
    auto run = Script("dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("accessibility.conf:1: textSize must be 100, 125 or 150"), std::string::npos) << run.err;
    EXPECT_EQ(Dumps(run.out).back()["accessibility"], (json{{"textSize", 100}, {"soundCaptions", true}}));
    EXPECT_EQ(ConfigFile(), damaged);
}

}  // namespace
}  // namespace sl::test
