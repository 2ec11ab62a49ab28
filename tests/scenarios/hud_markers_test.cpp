#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using nlohmann::json;

// The dump's marks and objectives as a script sees them: a soft mark toward a soldier at the
// start, the bomb with its distance once both soldiers are down, and the bar's words.
TEST(HudMarkersDump, ShowsTheMarksTheObjectivesAndTheWordsOfMission1)
{
    TempFolder dir;
    const std::string script = dir.Write("m.script",
                                         "mission 1\nscene 1\nlook 0 0\nframes 3\ndump\n"
                                         "look 90 0\nframes 1\ndump\n"
                                         "kill 1\nkill 2\nframes 3\ndump\n");
    const ProgramRun run = RunScript(dir.File("data"), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 3u);

    const json& start = dumps[0];
    ASSERT_EQ(start["hud"]["markers"].size(), 1u);
    const json& soft = start["hud"]["markers"][0];
    EXPECT_EQ(soft["kind"], "lastKnown");
    EXPECT_EQ(soft["name"].get<std::string>().rfind("Soldier", 0), 0u);
    const json& objectives = start["mission"]["objectives"];
    ASSERT_EQ(objectives.size(), 1u);
    EXPECT_EQ(objectives[0]["kind"], "bomb");
    EXPECT_EQ(objectives[0]["name"], "Bomb1");
    EXPECT_EQ(objectives[0]["state"], "hidden");
    EXPECT_EQ(objectives[0]["position"].size(), 3u);

    // Turning the view by 90 degrees takes 90 off the bearing (yaw + bearing faces the mark).
    const float turned = dumps[1]["hud"]["markers"][0]["bearing"];
    const float before = soft["bearing"];
    EXPECT_NEAR(std::remainder(before - turned - 90.0f, 360.0f), 0.0f, 1.0f) << before << " " << turned;

    const json& revealed = dumps[2];
    EXPECT_EQ(revealed["mission"]["objectives"][0]["state"], "active");
    ASSERT_EQ(revealed["hud"]["markers"].size(), 1u);
    const json& bomb = revealed["hud"]["markers"][0];
    EXPECT_EQ(bomb["kind"], "bomb");
    EXPECT_EQ(bomb["name"], "Bomb1");
    EXPECT_GT(bomb["distance"].get<float>(), 1.0f);
    EXPECT_EQ(revealed["labels"]["_GameMenu/NotificationBar/Message"], "DEFUSE THE BOMB");
}

}  // namespace
}  // namespace sl::test
