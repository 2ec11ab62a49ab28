#include <gtest/gtest.h>

#include <string>

#include "tests/support/ConsoleGame.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

// The value of the first entry of a dump section whose path ends so; null when none does.
nlohmann::json Ending(const nlohmann::json& section, std::string_view pathEnd)
{
    for (const auto& [path, value] : section.items())
        if (std::string_view(path).ends_with(pathEnd)) return value;
    return nullptr;
}

bool Active(const nlohmann::json& state, std::string_view pathEnd)
{
    for (const auto& path : state["active"])
        if (path.get<std::string>().ends_with(pathEnd)) return true;
    return false;
}

bool ClickOn(ConsoleGame& game, const std::string& name)
{
    const auto box = game.Locate(name);
    return box && game.MoveTo((box->x0 + box->x1) / 2, (box->y0 + box->y1) / 2) && game.Click(1);
}

// What a prompt shows: the key's name on its cap, or the pad picture's path; "" for nothing.
std::string Shown(const nlohmann::json& state, const std::string& prompt)
{
    if (Active(state, prompt + "/Key")) return Ending(state["labels"], prompt + "/Key/Name").get<std::string>();
    if (Active(state, prompt + "/Glyph")) return Ending(state["images"], prompt + "/Glyph")["picture"];
    return "";
}

// The HUD's and the pause panel's prompts follow the device the player touched last, with real
// X input and the virtual pad, and a key rebound on the controls page is the key they name.
TEST(Prompts, TheHudAndThePausePanelNameTheInputsOfTheDeviceUsedLast)
{
    TempFolder config;
    ConsoleGame game({.environment = {"XDG_CONFIG_HOME=" + config.File("")}});
    ASSERT_TRUE(game.Started()) << game.Problem();
    for (const char* line : {"profile string WelcomeMenu Showed", "profile string RewardsMenu Showed",
                             "profile int Grenade 3", "scene 0", "wait 0.5", "click Settings", "wait 0.5"})
        game.Send(line);
    ASSERT_TRUE(ClickOn(game, "Controls"));
    game.Send("wait 0.3");
    ASSERT_TRUE(ClickOn(game, "BindThrowGrenade"));
    game.Send("wait 0.2");
    ASSERT_TRUE(game.Key("v"));
    game.Send("wait 0.2");
    ASSERT_EQ(game.Dump()["controls"]["bindings"]["Throw Grenade"], (nlohmann::json{"V", "Pad LB"}));

    game.Send("mission 1");
    game.Send("scene 1");
    game.Send("wait 0.5");
    const nlohmann::json keys = game.DumpWhen([](const nlohmann::json& s) { return s["window"]["captured"] == true; });
    EXPECT_EQ(keys["controls"]["device"], "keyboardMouse");
    EXPECT_EQ(Shown(keys, "GrenadeImage/Prompt"), "V") << "the rebound key, not G";
    EXPECT_EQ(Shown(keys, "Injection/Prompt"), "H");
    EXPECT_EQ(Shown(keys, "Pause/Prompt"), "ESCAPE");
    EXPECT_EQ(Shown(keys, "CBullets/Prompt"), "") << "a full magazine needs no reload";

    // Down to a few rounds of the magazine, the reload key stands beside them.
    for (const char* line : {"look 0 -30", "hold Fire", "wait 2.6", "release Fire", "frames 2"}) game.Send(line);
    const nlohmann::json low = game.Dump();
    ASSERT_LT(low["mission"]["weapon"]["magazine"].get<int>(), 8) << low["mission"]["weapon"].dump();
    EXPECT_EQ(Shown(low, "CBullets/Prompt"), "R");

    // The first press of a pad button turns every prompt to the pad's pictures.
    game.Send("pad attach");
    game.Send("pad up");  // the d-pad's up arm does nothing in a mission
    game.Send("wait 0.1");
    const nlohmann::json pad = game.Dump();
    EXPECT_EQ(pad["controls"]["device"], "gamepad");
    EXPECT_EQ(Shown(pad, "GrenadeImage/Prompt"), "UI/Pad/LB");
    EXPECT_EQ(Shown(pad, "Injection/Prompt"), "UI/Pad/Y");
    EXPECT_EQ(Shown(pad, "Pause/Prompt"), "UI/Pad/Start");

    game.Send("pad start");
    game.Send("wait 0.2");
    const nlohmann::json paused = game.Dump();
    ASSERT_TRUE(Active(paused, "PausePanel")) << "Start pauses";
    EXPECT_EQ(Shown(paused, "Resume/Prompt"), "UI/Pad/Start");

    // A key is another device again, at once, even on the pause panel.
    ASSERT_TRUE(game.Key("k"));
    game.Send("wait 0.1");
    const nlohmann::json back = game.Dump();
    EXPECT_EQ(back["controls"]["device"], "keyboardMouse");
    EXPECT_EQ(Shown(back, "Resume/Prompt"), "ESCAPE");
    ASSERT_TRUE(game.Key("Escape"));
    game.Send("wait 0.2");
    EXPECT_FALSE(Active(game.Dump(), "PausePanel")) << "Escape resumes, as its prompt says";
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
}

// The result screen's next step is named beside it and taken by that input, with nothing
// focused: Return on the keyboard, A on the pad.
TEST(Prompts, TheResultScreensNextStepIsTheInputItsPromptNames)
{
    struct Case {
        const char* device;
        const char* shown;
    };
    for (const Case c : {Case{"keyboardMouse", "RETURN"}, Case{"gamepad", "UI/Pad/A"}}) {
        SCOPED_TRACE(c.device);
        TempFolder config;
        ConsoleGame game({.environment = {"XDG_CONFIG_HOME=" + config.File("")}});
        ASSERT_TRUE(game.Started()) << game.Problem();
        for (const char* line : {"profile string WelcomeMenu Showed", "profile string RewardsMenu Showed", "mission 1",
                                 "scene 1", "wait 0.5", "kill 1", "kill 2", "frames 2", "enter Bomb1", "wait 2.5",
                                 "leave", "wait 2.5", "click Cross", "wait 2.5", "click Claim", "wait 4"})
            game.Send(line);
        // A touch that moves no focus: the right stick, or a key that does nothing here.
        const bool pad = std::string_view(c.device) == "gamepad";
        if (pad) {
            game.Send("pad axis rightx 0.9");
            game.Send("pad axis rightx 0");
        } else {
            ASSERT_TRUE(game.Key("k"));
        }
        game.Send("frames 2");  // the prompts follow on the next frame
        const nlohmann::json result =
            game.DumpWhen([](const nlohmann::json& s) { return Ending(s["buttons"], "Buttons/Continue") == true; });
        ASSERT_EQ(Ending(result["buttons"], "Buttons/Continue"), true) << "the tally is done";
        EXPECT_EQ(result["controls"]["device"], c.device);
        EXPECT_EQ(Shown(result, "Continue/Prompt"), c.shown);
        if (pad)
            game.Send("pad a");
        else
            ASSERT_TRUE(game.Key("Return"));
        game.Send("wait 1");
        EXPECT_FALSE(Active(game.Dump(), "Buttons/Continue")) << "the screen went on";
        EXPECT_EQ(game.Quit(), 0) << game.Errors();
    }
}

}  // namespace
}  // namespace sl::test
