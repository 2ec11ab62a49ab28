/*
 * Plays mission 1 headlessly and checks three things: the state from the start to the result
 * screen, the refusal of commands that do not fit that state, and the sounds the fight raises. The
 * first and last tests run the same script with the same seed, so they look at the same three
 * moments and share the checks between them.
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

TEST(Mission1Scenario, PlaysHeadlessToTheResultScreen)
{
    TempFolder dir;
    const ProgramRun run = RunScript(dir.File("data"), ScenarioPath("mission1.script"), {"--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 3u) << run.out;

    const json& start = dumps[0]["mission"];
    EXPECT_EQ(start["id"], 1);
    EXPECT_EQ(start["killsTarget"], 2);
    EXPECT_EQ(start["killsDid"], 0);
    EXPECT_EQ(start["resultShown"], false);
    // The bomb's object follows the fight: inactive at the start, active once both kills are
    // counted, inactive again at the end.
    EXPECT_FALSE(Active(dumps[0], "/Bomb1"));

    const json& kills = dumps[1]["mission"];
    EXPECT_EQ(kills["killsDid"], 2);
    EXPECT_EQ(kills["headshotCounter"], 1) << "the grenade kill is no headshot";
    EXPECT_EQ(kills["playerHitPoints"], 75.0);
    EXPECT_EQ(kills["resultShown"], false);
    EXPECT_TRUE(Active(dumps[1], "/Bomb1"));

    const json& end = dumps[2]["mission"];
    EXPECT_EQ(end["resultShown"], true);
    EXPECT_FALSE(Active(dumps[2], "/Bomb1"));
    EXPECT_EQ(dumps[2]["scene"], 1);
}

TEST(Mission1Scenario, CommandsRefuseWhatTheMissionDoesNotHave)
{
    struct Bad {
        const char* script;
        const char* reason;
    };
    // The last line of each script is the one refused; the lines before it set up the state.
    // Killing soldier 1 twice, for example, works the first time and fails the second.
    const Bad cases[] = {
        {"kill 1\n", "kill: no mission is being played"},
        {"profile int MissionId 1\nscene 1\nkill 3\n", "kill: the mission has no soldier 3"},
        {"profile int MissionId 1\nscene 1\nkill 1\nkill 1\n", "kill: soldier 1 is already dead"},
        {"profile int MissionId 1\nscene 1\nkill 1 knife\n", "kill: the way is"},
        {"profile int MissionId 1\nscene 1\nenter Bomb1\n", "enter: no active objective named \"Bomb1\""},
        {"profile int MissionId 1\nscene 1\nleave\n", "leave: the player is in no zone"},
        {"hurt 5\n", "hurt: no player"},
    };
    for (const Bad& c : cases) {
        // A new data folder for each case, so a profile value set by one script cannot reach the
        // next.
        TempFolder dir;
        const ProgramRun run = RunScript(dir.File("data"), dir.Write("s.script", c.script));
        EXPECT_EQ(run.exitCode, 1) << c.script;
        // A substring is enough, so "kill: the way is" matches whatever list of ways follows it.
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.script << " -> " << run.err;
    }
}

TEST(Mission1Scenario, TheDumpShowsTheFightsSoundsAsTheyAreRaised)
{
    TempFolder dir;
    const ProgramRun run = RunScript(dir.File("data"), ScenarioPath("mission1.script"), {"--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    // One sound source expected in the dump with this index: its path, the clip it played last,
    // and, below, exactly one play.
    struct Heard {
        std::size_t dump;
        const char* source;
        const char* last;
    };
    const Heard cases[] = {
        {1, "MissionManager/Mission1/Soldier1/Body/Head", "Sounds/GamePlay/_Headshot"},
        {1, "MissionManager/Mission1/Bomb1/Beep", "Sounds/GamePlay/_BombBeep"},
        {2, "Sounds/ObjectiveDone", "Sounds/GamePlay/_CaptureObjective"},
    };
    for (const Heard& c : cases) {
        const json& sounds = dumps[c.dump]["sounds"];
        // Looking up an absent key in a const json is undefined, so the source must be known to
        // exist before it is indexed.
        ASSERT_TRUE(sounds.contains(c.source)) << c.source << " in " << sounds.dump();
        EXPECT_EQ(sounds[c.source]["last"], c.last) << c.source;
        EXPECT_EQ(sounds[c.source]["plays"], 1) << c.source;
    }
    EXPECT_FALSE(dumps[0]["sounds"].contains("MissionManager/Mission1/Bomb1/Beep")) << "silent until revealed";
}

}  // namespace
}  // namespace sl::test
