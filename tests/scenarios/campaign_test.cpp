#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using nlohmann::json;

// The profile the campaign runner plays with: starter weapons, the shotgun, the AK-47 and
// the sniper rifle, a few gadgets, auto-fire off (the bot pulls the trigger), and the
// mission chosen as the missions menu chooses it, weapon rule included.
std::string MissionScript(int mission, const std::string& ending)
{
    std::string script;
    for (int weapon : {1, 2, 3, 4, 6}) script += "profile string Weapon" + std::to_string(weapon) + " Unlocked\n";
    script += "profile int WeaponId 4\nprofile int Grenade 3\nprofile int Adrenaline 3\n";
    script += "profile string AutoFire Off\n";
    script += "mission " + std::to_string(mission) + "\nscene 1\n" + ending;
    return script;
}

// A player late in the campaign: past the first run, every mission open, every weapon
// bought, the loadout, gadgets and auto-fire as a new game has them. The mission is reached
// through the menus, as a person reaches it.
std::string LatePlayerScript(int mission, const std::string& ending)
{
    std::string script =
        "profile string UserName Player\nprofile string WelcomeMenu Showed\n"
        "profile string RewardsMenu Showed\nprofile int UnlockedMissions 61\n";
    for (int weapon = 1; weapon <= 12; ++weapon)
        script += "profile string Weapon" + std::to_string(weapon) + " Unlocked\n";
    const std::string level = "Level" + std::to_string(mission);
    script += "scene 0\nuntil button Play 10\nclick Play\nuntil button " + level + " 10\nclick " + level +
              "\nclick Play\nuntil active MissionManager 10\n";
    return script + ending;
}

struct BotMission : ::testing::TestWithParam<int> {};

// Gentle, sniper, objectives only, shotgun, the hardest; then the weapon-rule missions with
// twelve or thirteen late soldiers, where a careless bot runs out of health: pistol, shotgun,
// sniper. tools/run_campaign.py (the Campaign test) plays all sixty.
INSTANTIATE_TEST_SUITE_P(Campaign, BotMission, ::testing::Values(1, 8, 10, 20, 60, 23, 41, 53));

TEST_P(BotMission, TheBotWinsByPlayingThroughTheInputActions)
{
    const int mission = GetParam();
    TempFolder dir;
    const std::string script =
        dir.Write("play.script", LatePlayerScript(mission, "autoplay on\nawait result 900\ndump\n"));
    const ProgramRun run = RunScript(dir.File("data"), script, {"--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 1u);
    const json& state = dumps[0]["mission"];
    EXPECT_EQ(state["id"], mission);
    EXPECT_TRUE(state["resultShown"]);
    EXPECT_EQ(state["killsDid"], state["killsTarget"]);
    EXPECT_GT(state["player"]["hitPoints"].get<float>(), 1.0f);
    EXPECT_NE(dumps[0]["labels"]["_GameMenu/Time"], "0:00");
    for (const json& soldier : state["soldiers"]) {
        EXPECT_FALSE(soldier["alive"]);
        EXPECT_EQ(soldier["state"], "dead");
    }
    if (state["killsTarget"].get<int>() > 0) {
        EXPECT_GT(state["shots"]["hits"].get<int>(), 0);
    }
}

TEST(BotWeapon, TakesTheBestWeaponItOwnsWhereTheMissionLetsItChoose)
{
    struct Case {
        int mission;
        std::vector<int> fits;
    };
    // A free mission: one of the rifles, not the MP5 it holds at first; a shotgun mission keeps the shotgun.
    const Case cases[] = {{60, {4, 5, 9, 12}}, {20, {2}}};
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string script = dir.Write("play.script", LatePlayerScript(c.mission, "autoplay on\nwait 2\ndump\n"));
        const ProgramRun run = RunScript(dir.File("data"), script, {"--seed", "1"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = Dumps(run.out);
        ASSERT_EQ(dumps.size(), 1u);
        const int held = dumps[0]["mission"]["weapon"]["id"];
        EXPECT_NE(std::find(c.fits.begin(), c.fits.end(), held), c.fits.end())
            << "mission " << c.mission << " holds " << held;
    }
}

TEST(AwaitResult, FailsAfterItsGameSecondsAndBadLinesAreClearErrors)
{
    struct Case {
        const char* lines;
        const char* error;
    };
    const Case cases[] = {
        {"await result 3\n", "await: no result screen after 3 s"},
        {"await result\n", "await: expected result SECONDS"},
        {"autoplay maybe\n", "autoplay: expected on or off"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string script = dir.Write("play.script", MissionScript(1, c.lines));
        const ProgramRun run = RunScript(dir.File("data"), script);
        EXPECT_EQ(run.exitCode, 1) << c.lines;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

TEST(MissionCommand, AppliesTheMissionsWeaponRuleAsTheMenuDoes)
{
    struct Case {
        int mission;
        int weaponId;
    };
    // Sniper, shotgun, pistol and free missions; weapon 4 is held and all of them owned.
    const Case cases[] = {{8, 6}, {20, 2}, {23, 1}, {60, 4}};
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string script = dir.Write("play.script", MissionScript(c.mission, "dump\n"));
        const ProgramRun run = RunScript(dir.File("data"), script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = Dumps(run.out);
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0]["profile"]["MissionId"], c.mission);
        EXPECT_EQ(dumps[0]["profile"]["WeaponId"], c.weaponId) << c.mission;
    }
}

}  // namespace
}  // namespace sl::test
