#include <gtest/gtest.h>

#include "tests/support/ConsoleGame.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

// Clicks an element where it is drawn, with the real pointer.
bool ClickOn(ConsoleGame& game, const std::string& name)
{
    const auto box = game.Locate(name);
    return box && game.MoveTo((box->x0 + box->x1) / 2, (box->y0 + box->y1) / 2) && game.Click(1);
}

// In mission 1 with the mouse captured: a burst, then `key`; whether the weapon reloads.
bool KeyReloads(ConsoleGame& game, const char* key)
{
    game.Send("profile string Weapon3 Unlocked");
    game.Send("mission 1");
    game.Send("scene 1");
    game.Send("look 0 -30");  // at the sky: auto-fire finds no one
    const nlohmann::json start = game.DumpWhen([](const nlohmann::json& s) { return s["window"]["captured"] == true; });
    if (start["scene"] != 1 || start["window"]["captured"] != true) return false;
    game.ButtonDown(1);
    game.Send("wait 0.4");
    game.Dump();
    game.ButtonUp(1);
    game.Key(key);
    game.Send("wait 0.1");
    return game.Dump()["mission"]["weapon"]["reloading"] == true;
}

// Reload moved from R to T on the controls page, with the real pointer and keyboard: T reloads
// in the mission, R no longer does, and the change is there after a restart.
TEST(Rebinding, AKeySetOnTheControlsPageWorksInAMissionAndSurvivesARestart)
{
    TempFolder config;
    const ConsoleGame::Setup setup{.environment = {"XDG_CONFIG_HOME=" + config.File("")}};
    {
        ConsoleGame game(setup);
        ASSERT_TRUE(game.Started()) << game.Problem();
        for (const char* line : {"profile string WelcomeMenu Showed", "profile string RewardsMenu Showed", "scene 0",
                                 "wait 0.5", "click Settings", "wait 0.5"})
            game.Send(line);
        ASSERT_TRUE(ClickOn(game, "Controls"));
        game.Send("wait 0.3");
        ASSERT_TRUE(ClickOn(game, "BindReload"));
        game.Send("wait 0.2");
        EXPECT_EQ(game.Dump()["controls"]["waiting"], "Reload");
        ASSERT_TRUE(game.Key("t"));
        game.Send("wait 0.2");
        const nlohmann::json bound = game.Dump();
        EXPECT_EQ(bound["controls"]["bindings"]["Reload"], (nlohmann::json{"T", "Pad X"})) << game.Errors();
        EXPECT_EQ(bound["labels"]["Canvas/ControlsMenu/Window/BindReload/Caption"], "T");
        EXPECT_FALSE(KeyReloads(game, "r")) << "R gave up reloading";
        EXPECT_EQ(game.Quit(), 0);
    }
    ConsoleGame again(setup);
    ASSERT_TRUE(again.Started()) << again.Problem();
    EXPECT_EQ(again.Dump()["controls"]["bindings"]["Reload"], (nlohmann::json{"T", "Pad X"}));
    EXPECT_TRUE(KeyReloads(again, "t")) << again.Errors();
    EXPECT_EQ(again.Errors(), "");
}

}  // namespace
}  // namespace sl::test
