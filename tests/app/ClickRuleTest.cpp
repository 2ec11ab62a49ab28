/*
 * Checks through scripts that a button can be clicked only when no panel covers it. A covered
 * click ends the run with exit code 1 and names the button; the same buttons act normally before
 * the panel comes up.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

// A returning player on the missions menu, mission 2 open, mission 1 chosen and "Play" pressed.
constexpr const char* kLoadingStarted =
    "profile string WelcomeMenu Showed\n"
    "profile string RewardsMenu Showed\n"
    "profile string \"Day1 Reward\" Received\n"
    "profile int UnlockedMissions 2\n"
    "scene 0\n"
    "frames 2\n"
    "click Play\n"
    "wait 0.5\n"
    "click Level1\n"
    "click Play\n";

// Runs within one test share a data folder, so a script has to set the profile entries it depends
// on, as the loading setup does.
struct ClickRuleTest : ::testing::Test {
    TempFolder dir;
    ProgramRun Script(const std::string& text) { return RunScript(dir.File("data"), dir.Write("s.txt", text)); }
};

TEST_F(ClickRuleTest, TheLoadingPanelKeepsTheMissionsMenuFromActingWhileTheLevelLoads)
{
    for (const char* behind : {"Level2", "Back", "Buy", "Play"}) {
        // The click follows "Play" with no frame between them, so the panel has to cover the menu
        // at once.
        const ProgramRun run = Script(std::string(kLoadingStarted) + "click " + behind + "\n");
        EXPECT_EQ(run.exitCode, 1) << behind;
        EXPECT_NE(run.err.find(std::string("click: the button \"") + behind + "\" is behind a panel that covers it"),
                  std::string::npos)
            << run.err;
    }
}

TEST_F(ClickRuleTest, TheChosenMissionIsTheOneThatLoads)
{
    // The wait outlasts the loading, and two more frames let the new scene start before it is
    // dumped.
    const ProgramRun run = Script(std::string(kLoadingStarted) + "wait 2.5\nframes 2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = Dumps(run.out).back();
    EXPECT_EQ(state["scene"], 1);
    // Mission 2 is unlocked as well, so this tells the chosen mission from the latest open one.
    EXPECT_EQ(state["profile"]["MissionId"], 1);
}

// The setup presses "Play" twice, first to reach the missions menu and then to start loading;
// rfind cuts it before the second press.
TEST_F(ClickRuleTest, ButtonsOfTheShownScreenStayClickable)
{
    // Before "Play", the same buttons act: the rule is about the panel, not the screen.
    const ProgramRun run =
        Script(std::string(kLoadingStarted).substr(0, std::string(kLoadingStarted).rfind("click Play")) +
               "click Level2\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The glow on Level2 shows that the click reached its button, although Level1 had been chosen
    // before.
    EXPECT_TRUE(Active(Dumps(run.out).back(), "Missions/Level2/Glow"));
}

TEST_F(ClickRuleTest, ThePausePanelCoversTheHudButtons)
{
    const ProgramRun run =
        Script("profile int MissionId 1\nscene 1\nframes 2\nclick Pause\nframes 1\nclick AutoFire\n");
    // The error names AutoFire, so the click on Pause before it went through.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("click: the button \"AutoFire\" is behind a panel that covers it"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace sl::test
