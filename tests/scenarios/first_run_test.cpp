#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using nlohmann::json;

json LastDump(const std::string& out)
{
    json last;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') last = json::parse(line);
    return last;
}

std::vector<std::string> ScreensEntered(const std::string& out)
{
    std::vector<std::string> screens;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("trace: screen ")) screens.push_back(line.substr(14));
    return screens;
}

TEST(FirstRunScenario, FromAFreshProfileThroughTheWelcomeToMissionOne)
{
    TempFolder dir;
    const ProgramRun run =
        RunStrikeline({"--headless", "--data-dir", dir.File("data"), "--date", "2026-12-31", "--trace", "--script",
                       std::string(STRIKELINE_TESTS_DIR) + "/scenarios/first_run.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ScreensEntered(run.out),
              (std::vector<std::string>{"WelcomeMenu", "RewardsMenu", "MainMenu", "MissionsMenu"}));

    const json state = LastDump(run.out);
    EXPECT_EQ(state["scene"], 1) << "the mission level, 2.5 s after Play";
    const json& profile = state["profile"];
    EXPECT_EQ(profile["UserName"], "VIPER");
    EXPECT_EQ(profile["Weapon1"], "Unlocked");
    EXPECT_EQ(profile["Weapon3"], "Unlocked");
    EXPECT_EQ(profile["WelcomeMenu"], "Showed");
    EXPECT_EQ(profile["RewardsMenu"], "Showed");
    EXPECT_EQ(profile["Date"], 12312026);
    EXPECT_EQ(profile["Day"], 1);
    EXPECT_EQ(profile["Day1 Reward"], "Received");
    EXPECT_EQ(profile["Gold"], 10);
    EXPECT_EQ(profile["Grenade"], 2);
    EXPECT_EQ(profile["MissionId"], 1);
}

}  // namespace
}  // namespace sl::test
