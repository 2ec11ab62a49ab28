/*
 * Plays a mission with keys pressed through the X server and reads their effects from the
 * console's state dumps. The first dump is the baseline: W is held for a timed walk and the
 * position and frame number are compared with it, then Escape must show the pause panel and
 * release the mouse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ConsoleGame.h"

namespace sl::test {
namespace {

double Distance(const nlohmann::json& a, const nlohmann::json& b)
{
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += std::pow(a[i].get<double>() - b[i].get<double>(), 2);
    return std::sqrt(sum);
}

bool Active(const nlohmann::json& state, std::string_view pathEnd)
{
    for (const auto& path : state["active"])
        if (path.get<std::string>().ends_with(pathEnd)) return true;
    return false;
}

// Keys pressed on the X server reach the mission through the window, while the console's
// lines run between its real-time frames.
TEST(RealInput, KeysReachTheMissionAndEscapeLetsTheMouseGo)
{
    ConsoleGame game({.args = {"--scene", "1"}});
    ASSERT_TRUE(game.Started()) << game.Problem();
    // The keys are pressed only after this wait for the mouse to be captured, when the mission is
    // taking input.
    const nlohmann::json before =
        game.DumpWhen([](const nlohmann::json& s) { return s["window"]["captured"] == true; });
    ASSERT_TRUE(before["window"].is_object()) << before.dump();
    EXPECT_EQ(before["window"]["width"], 1280);
    EXPECT_EQ(before["window"]["height"], 720);
    EXPECT_EQ(before["window"]["fullscreen"], false);
    EXPECT_EQ(before["window"]["captured"], true) << "a mission being played holds the mouse";

    ASSERT_TRUE(game.KeyDown("w"));
    game.Send("wait 0.8");
    // The dump is answered after the wait has run, so W is still down for the whole 0.8 seconds;
    // releasing it before the dump would cut the walk short.
    const nlohmann::json walked = game.Dump();
    ASSERT_TRUE(game.KeyUp("w"));
    EXPECT_GT(Distance(walked["mission"]["player"]["position"], before["mission"]["player"]["position"]), 1.0)
        << "holding W walks the player";
    // More than 40 frames in 0.8 seconds means roughly 50 a second.
    EXPECT_GT(walked["frame"].get<long long>(), before["frame"].get<long long>() + 40)
        << "the wait ran its frames in real time";

    ASSERT_TRUE(game.Key("Escape"));
    game.Send("until active PausePanel 10");
    const nlohmann::json paused = game.Dump();
    EXPECT_TRUE(Active(paused, "PausePanel")) << game.Errors();
    EXPECT_EQ(paused["window"]["captured"], false) << "the pause panel lets the mouse go";
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace sl::test
