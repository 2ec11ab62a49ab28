/*
 * Plays scripted runs of the whole program, each with its own temporary data folder, and judges
 * them by exit code and output. The first test follows the traced order of screens and then
 * compares three state dumps; the second plays the script kept with the assets and reads the
 * closing summary.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using nlohmann::json;

// Keeps the scene changes and the screens whose names end in Menu, in order, without the seven
// characters of the prefix: "trace: screen MainMenu" becomes "screen MainMenu". Other trace lines
// are dropped, so they cannot upset the comparison.
std::vector<std::string> Traced(const std::string& out)
{
    std::vector<std::string> traced;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("trace: ")) continue;
        const std::string what = line.substr(7);
        if (what.starts_with("scene ") || what.ends_with("Menu")) traced.push_back(what);
    }
    return traced;
}

TEST(FirstRunScenario, FromAFreshProfileThroughMissionOneBackToTheMissionsMenu)
{
    TempFolder dir;
    const ProgramRun run =
        RunScript(dir.File("data"), ScenarioPath("first_run.txt"), {"--date", "2026-12-31", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> menu = {"scene 0", "screen WelcomeMenu", "screen RewardsMenu", "screen MainMenu",
                                           "screen MissionsMenu"};
    std::vector<std::string> expected = menu;
    expected.push_back("scene 1");
    // Coming back to scene 0 passes through the same screens again, welcome and rewards included,
    // which makes eleven entries in all.
    expected.insert(expected.end(), menu.begin(), menu.end());
    EXPECT_EQ(Traced(run.out), expected);

    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    const json& atPlay = dumps[0]["profile"];
    EXPECT_EQ(dumps[0]["scene"], 1) << "the mission level, 2.5 s after Play";
    EXPECT_EQ(atPlay["UserName"], "VIPER");
    EXPECT_EQ(atPlay["Weapon1"], "Unlocked");
    EXPECT_EQ(atPlay["Weapon3"], "Unlocked");
    EXPECT_EQ(atPlay["WelcomeMenu"], "Showed");
    EXPECT_EQ(atPlay["RewardsMenu"], "Showed");
    // The day given by --date, held as one integer with the month first, then the day, then the
    // year. Without that option the value would not be predictable.
    EXPECT_EQ(atPlay["Date"], 12312026);
    EXPECT_EQ(atPlay["Day1 Reward"], "Received");
    EXPECT_EQ(atPlay["Gold"], 10);
    EXPECT_EQ(atPlay["MissionId"], 1);

    // The reward is read from the result screen instead of being fixed here. If it reads 25, the
    // profile must later hold 10 + 25 = 35 and the menu header must show "35". A label that does
    // not start with a number makes std::stoi throw, which fails the test.
    const std::string total = dumps[1]["labels"]["_GameMenu/MissionCompleted/TallyBoard/TotalRow/Total"];
    const json& back = dumps[2];
    EXPECT_EQ(back["scene"], 0);
    EXPECT_EQ(back["screen"], "MissionsMenu");
    // Winning mission 1 both opens mission 2 and selects it.
    EXPECT_EQ(back["profile"]["UnlockedMissions"], 2);
    EXPECT_EQ(back["profile"]["MissionId"], 2);
    EXPECT_EQ(back["profile"]["Gold"], 10 + std::stoi(total));
    EXPECT_EQ(back["labels"]["Canvas/MissionsMenu/Header/Gold"], std::to_string(10 + std::stoi(total)));
    const std::string list = "Canvas/MissionsMenu/Content/Viewport/Missions/";
    EXPECT_TRUE(Active(back, list + "Level2/Glow")) << "mission 2 selected";
    EXPECT_FALSE(Active(back, list + "Level2/Lock")) << "mission 2 open";
    EXPECT_TRUE(Active(back, list + "Level3/Lock"));
    EXPECT_FALSE(Active(back, list + "Level1/NotWon")) << "mission 1 won";
    EXPECT_TRUE(back["buttons"]["Canvas/MissionsMenu/Footer/Play"]);
}

TEST(FirstRunScenario, TheBuiltInDemoPlaysTheSameRunToTheEnd)
{
    TempFolder dir;
    const ProgramRun run =
        RunScript(dir.File("data"), std::string(STRIKELINE_ASSETS_DIR) + "/menu/first_run.txt", {"--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The searched text stops before the amount, so the test holds whatever gold the mission pays.
    EXPECT_NE(run.out.find("summary: scene 0, screen MissionsMenu: VIPER, gold "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("missions won 1, mission 2 open\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace sl::test
