#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ConsoleGame.h"

namespace sl::test {
namespace {

bool Active(const nlohmann::json& state, std::string_view pathEnd)
{
    for (const auto& path : state["active"])
        if (path.get<std::string>().ends_with(pathEnd)) return true;
    return false;
}

// Without a window manager, the keyboard's focus set to the root window takes it from the game.
bool FocusAway(ConsoleGame& game) { return game.Xdotool({"search", "--maxdepth", "0", "", "windowfocus"}); }
bool FocusBack(ConsoleGame& game) { return game.Xdotool({"search", "--name", "^Strikeline$", "windowfocus"}); }

// A mission played with the mouse and keyboard through real X input, with the default
// settings (auto-fire on) and the aim up in the sky, where auto-fire finds no one: the left
// button fires, R reloads, the right button aims down the sights, and taking the focus away
// pauses until the player resumes.
TEST(ControlsRealInput, TheMouseFiresAndAimsRReloadsAndLosingTheFocusPauses)
{
    ConsoleGame game;
    ASSERT_TRUE(game.Started()) << game.Problem();
    for (const char* line : {"profile string Weapon3 Unlocked", "profile float FieldOfView 60", "mission 1", "scene 1",
                             "frames 2", "look 0 -30"})
        game.Send(line);
    const nlohmann::json start = game.DumpWhen([](const nlohmann::json& s) { return s["window"]["captured"] == true; });
    ASSERT_EQ(start["scene"], 1) << game.Errors();
    ASSERT_EQ(start["window"]["captured"], true);
    const int full = start["mission"]["weapon"]["magazine"];

    // Lines run as they arrive while xdotool acts at once: the dump waits out the wait.
    ASSERT_TRUE(game.ButtonDown(1));
    game.Send("wait 0.5");
    const nlohmann::json fired = game.Dump();
    ASSERT_TRUE(game.ButtonUp(1));
    EXPECT_LT(fired["mission"]["weapon"]["magazine"].get<int>(), full) << "the left button fired";
    EXPECT_GT(fired["mission"]["shots"]["fired"].get<int>(), 2);

    ASSERT_TRUE(game.Key("r"));
    game.Send("wait 0.1");
    EXPECT_EQ(game.Dump()["mission"]["weapon"]["reloading"], true) << "R reloads";
    game.Send("wait 3");

    ASSERT_TRUE(game.ButtonDown(3));
    game.Send("wait 0.5");
    const nlohmann::json aimed = game.Dump();
    ASSERT_TRUE(game.ButtonUp(3));
    EXPECT_EQ(aimed["mission"]["weapon"]["aiming"], true) << "the right button aims down the sights";
    EXPECT_NEAR(aimed["player"]["fov"].get<double>(), 40.0, 1.0);
    game.Send("wait 0.5");
    EXPECT_EQ(game.Dump()["mission"]["weapon"]["aiming"], false) << "held, not toggled, by default";

    ASSERT_TRUE(FocusAway(game));
    game.Send("until active PausePanel 10");
    const nlohmann::json away = game.Dump();
    EXPECT_EQ(away["window"]["focused"], false);
    EXPECT_EQ(away["window"]["captured"], false);
    EXPECT_TRUE(Active(away, "_GameMenu/PausePanel"));
    EXPECT_EQ(away["timeScale"], 0.0);
    game.Send("wait 1.5");
    const nlohmann::json later = game.Dump();
    EXPECT_EQ(later["labels"]["_GameMenu/Time"], away["labels"]["_GameMenu/Time"]) << "the clock stands still";

    ASSERT_TRUE(FocusBack(game));
    game.Send("wait 0.5");
    const nlohmann::json back = game.Dump();
    EXPECT_EQ(back["window"]["focused"], true);
    EXPECT_TRUE(Active(back, "_GameMenu/PausePanel")) << "paused until the player resumes";
    EXPECT_EQ(back["timeScale"], 0.0);
    EXPECT_EQ(game.Quit(), 0);
}

// The proving ground holds the mouse like a mission: moving it turns the view, and Escape
// opens the pause panel and lets the mouse go.
TEST(ControlsRealInput, TheMouseTurnsTheViewInTheProvingGround)
{
    ConsoleGame game({.args = {"--scene", "2"}});
    ASSERT_TRUE(game.Started()) << game.Problem();
    const nlohmann::json start = game.DumpWhen([](const nlohmann::json& s) { return s["window"]["captured"] == true; });
    ASSERT_EQ(start["window"]["captured"], true) << "the yard holds the mouse";
    ASSERT_TRUE(game.MoveBy(120, 0));
    game.Send("wait 0.3");
    ASSERT_TRUE(game.MoveBy(0, 60));
    game.Send("wait 0.3");
    const nlohmann::json turned = game.Dump();
    const double yaw =
        std::remainder(turned["player"]["yaw"].get<double>() - start["player"]["yaw"].get<double>(), 360.0);
    EXPECT_GT(yaw, 5.0) << "moving right turns right";
    EXPECT_GT(turned["player"]["pitch"].get<double>(), start["player"]["pitch"].get<double>() + 2.0)
        << "moving down looks down";

    ASSERT_TRUE(game.Key("Escape"));
    game.Send("until active PausePanel 10");
    const nlohmann::json paused = game.Dump();
    EXPECT_TRUE(Active(paused, "PlayerHud/PausePanel"));
    EXPECT_EQ(paused["window"]["captured"], false);
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(game.Quit(), 0);
}

// With the bot at the controls and no scene asked for, the window goes into the stored mission.
TEST(ControlsRealInput, AutoplayWithoutASceneGoesIntoTheStoredMission)
{
    ConsoleGame game({.args = {"--autoplay"}});
    ASSERT_TRUE(game.Started()) << game.Problem();
    game.Send("wait 0.5");
    const nlohmann::json state = game.Dump();
    EXPECT_EQ(state["scene"], 1) << "not the menus";
    EXPECT_TRUE(state["mission"].is_object());
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace sl::test
