/*
 * Runs the program on short scripts and checks its exit code, its error text and the JSON state it
 * dumps. The fixture writes the script into a temporary folder, which also holds the data folder
 * of the run. A settings file is handed over through an environment variable, so it has to be set
 * before the run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using nlohmann::json;

struct AdFeaturesTest : ::testing::Test {
    TempFolder dir;
    // The variable belongs to the whole test process, so it is cleared here, even after a failed
    // check, or later runs would read it too.
    ~AdFeaturesTest() override { unsetenv("STRIKELINE_SETTINGS"); }
    ProgramRun Script(const std::string& text) { return RunScript(dir.File("data"), dir.Write("s.txt", text)); }
};

TEST_F(AdFeaturesTest, AMalformedSettingsFileStopsTheProgramNamingFileAndLine)
{
    const std::string path = dir.Write("settings.conf", "# settings\nadAppKey 5e1f0a3c\n");
    setenv("STRIKELINE_SETTINGS", path.c_str(), 1);
    const ProgramRun run = Script("dump\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(path + ":2: expected key = value"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(AdFeaturesTest, ScriptsDriveTheAdServiceAndTouchControlsAndDumpWhatHappened)
{
    const ProgramRun run = Script(
        "ads interstitial none\nads rewarded none\nads reward\nads interstitial ready\n"
        "hold Throw Grenade\naxis Joystick Move X -0.5\nframes 1\nrelease Throw Grenade\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Picks the last line that is not empty: end skips the closing newlines, and start is the
    // newline before that line, or npos when it is the first. The length end + 1 may reach past
    // the text, because substr stops at its end.
    const auto end = run.out.find_last_not_of('\n');
    const auto start = run.out.rfind('\n', end);
    const json dump = json::parse(run.out.substr(start == std::string::npos ? 0 : start + 1, end + 1));
    for (const char* field :
         {"interstitialRequests", "interstitialsShown", "rewardedRequests", "rewardedShown", "handlers", "banner"})
        EXPECT_TRUE(dump["ads"].contains(field)) << field;
    EXPECT_TRUE(dump["analytics"].is_array());
    EXPECT_TRUE(dump["opened"].is_array());
}

TEST_F(AdFeaturesTest, EverySceneStartsTheServiceAndPutsItsBannerAtTheTop)
{
    const ProgramRun run = Script("scene 0\nframes 1\ndump\nscene 1\nframes 1\ndump\nscene 0\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        const json& ads = dumps[i]["ads"];
        // The counts run on across scene loads, so the dumps must show 1, 2 and 3 starts.
        EXPECT_EQ(ads["starts"], i + 1) << dumps[i]["scene"];
        EXPECT_EQ(ads["interstitialRequests"], i + 1) << dumps[i]["scene"];
        EXPECT_EQ(ads["banner"], "top") << dumps[i]["scene"];
    }
}

TEST_F(AdFeaturesTest, LeavingAndComingBackToTheGameReachesTheAdService)
{
    const ProgramRun run = Script("scene 0\nframes 1\napplication pause\ndump\napplication resume\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["ads"]["paused"], true);
    EXPECT_EQ(dumps[1]["ads"]["paused"], false);
}

TEST_F(AdFeaturesTest, MalformedCommandsFailTheScriptAtTheirLine)
{
    for (const char* line : {"ads interstitial maybe", "ads close", "ads", "axis Mouse X", "hold", "release",
                             "application", "application sleep"}) {
        const ProgramRun run = Script(std::string("frames 1\n") + line + "\n");
        EXPECT_EQ(run.exitCode, 1) << line;
        EXPECT_NE(run.err.find("s.txt:2:"), std::string::npos) << line << ": " << run.err;
    }
}

}  // namespace
}  // namespace sl::test
