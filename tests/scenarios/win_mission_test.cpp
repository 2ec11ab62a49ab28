/*
 * Wins mission 7 by script and follows the win from the rows of the result screen through
 * "Continue" to the profile in the menus. The first dump is taken on the result screen and the
 * second back in scene 0. The other tests repeat the win with several seeds and check how a wait
 * that is never met ends the run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using nlohmann::json;

// The fallback carries the path, so a failed comparison shows which label was not there.
std::string LabelEnding(const json& labels, const std::string& pathEnd)
{
    for (const auto& [path, text] : labels.items())
        if (path.ends_with(pathEnd)) return text.get<std::string>();
    return "(no label " + pathEnd + ")";
}

TEST(WinMissionScenario, WinsThroughTheWholeResultScreen)
{
    TempFolder dir;
    const ProgramRun run = RunScript(dir.File("data"), ScenarioPath("win_mission.script"), {"--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;

    const json& labels = dumps[0]["labels"];
    EXPECT_EQ(LabelEnding(labels, "/KillsRow/Kills"), "5 × 100 = 500");
    EXPECT_EQ(LabelEnding(labels, "/HeadshotsRow/Headshots"), "2 × 20 = 40");
    EXPECT_EQ(LabelEnding(labels, "/BombsRow/Bombs"), "3 × 25 = 75");
    EXPECT_EQ(LabelEnding(labels, "/PointsRow/Points"), "0 × 25 = 0");
    EXPECT_EQ(LabelEnding(labels, "/HealthRow/Health"), "64 × 1 = 64");
    // The sum of the rows above: 500 + 40 + 75 + 0 + 64 = 679.
    EXPECT_EQ(LabelEnding(labels, "/TotalRow/Total"), "679");

    // Reported once, with the mission number as an integer.
    EXPECT_EQ(dumps[0]["analytics"], json::parse(R"([{"event": "MissionCompleted", "Mission": 7}])"));

    const json& after = dumps[1];
    EXPECT_EQ(after["scene"], 0);
    // Compared with the first dump, not with a fixed number, so requests made earlier in the run
    // do not matter.
    EXPECT_EQ(after["ads"]["interstitialRequests"], dumps[0]["ads"]["interstitialRequests"].get<int>() + 1)
        << "\"Continue\" asks for an interstitial";
    const json& profile = after["profile"];
    EXPECT_EQ(profile["Gold"], 100 + 679);
    EXPECT_EQ(profile["Grenade"], 3);
    EXPECT_EQ(profile["UserRank"], 3);
    EXPECT_EQ(profile["Weapon6"], "Unlocked");
    EXPECT_EQ(profile["WeaponId"], 3);
    EXPECT_EQ(profile["UnlockedMissions"], 8);
}

// The script waits for what each step needs, so it wins whatever the seed does to bullet time.
TEST(WinMissionScenario, WinsWithSeedsThatStartBulletTimeAndSeedsThatDoNot)
{
    // Each seed gets its own folder: gold won in one run would otherwise be carried into the next,
    // and the total would no longer be 779.
    for (const char* seed : {"1", "2", "7"}) {
        TempFolder dir;
        const ProgramRun run = RunScript(dir.File("data"), ScenarioPath("win_mission.script"), {"--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << "seed " << seed << ": " << run.err;
        EXPECT_EQ(Dumps(run.out).back()["profile"]["Gold"], 100 + 679) << "seed " << seed;
    }
}

TEST(WinMissionScenario, AWaitForWhatNeverComesFailsAfterItsTime)
{
    TempFolder dir;
    const ProgramRun run = RunScript(dir.File("data"), dir.Write("s.txt", "scene 0\nuntil button Nothing 0.5\ndump\n"));
    EXPECT_EQ(run.exitCode, 1);
    // The wait is the script's second line, hence ":2:". A dump is a line that starts with a
    // brace, so finding none shows that the third line was not run.
    EXPECT_NE(run.err.find(":2: until: button Nothing not so after 0.5 s"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find('{'), std::string::npos);
}

}  // namespace
}  // namespace sl::test
