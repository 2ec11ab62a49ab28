/*
 * Plays one scripted run with a fixed seed through the headless program and compares its two
 * dumps: the first while scene 1 is still loaded, with hit points back at 100, the second after
 * Home, in scene 0 with one interstitial counted.
 */
#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

TEST(HudButtonsScenario, AnInjectionHealsOnceAndHomeLeavesForTheMenus)
{
    TempFolder dir;
    const ProgramRun run = RunScript(dir.File("data"), ScenarioPath("hud_buttons.script"), {"--seed", "1", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_EQ(dumps[0]["mission"]["playerHitPoints"], 100.0);
    EXPECT_EQ(dumps[0]["scene"], 1);
    EXPECT_NE(run.out.find("screen PausePanel"), std::string::npos) << run.out;
    EXPECT_EQ(dumps[1]["scene"], 0);
    EXPECT_EQ(dumps[1]["ads"]["interstitialsShown"], 1) << "Home shows the ready interstitial";
}

}  // namespace
}  // namespace sl::test
