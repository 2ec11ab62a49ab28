#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/ConsoleGame.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

double Distance(const nlohmann::json& a, const nlohmann::json& b)
{
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += std::pow(a[i].get<double>() - b[i].get<double>(), 2);
    return std::sqrt(sum);
}

bool Paused(const nlohmann::json& state)
{
    for (const auto& path : state["active"])
        if (path.get<std::string>().ends_with("PausePanel")) return true;
    return false;
}

std::string Label(const nlohmann::json& state, const std::string& path) { return state["labels"].value(path, ""); }

// The value of the first entry of a dump section whose path ends so; null when none does.
nlohmann::json Ending(const nlohmann::json& section, std::string_view pathEnd)
{
    for (const auto& [path, value] : section.items())
        if (std::string_view(path).ends_with(pathEnd)) return value;
    return nullptr;
}

// A few seconds of mission 1 with the gamepad alone, through SDL's own game-controller layer:
// the test pad is a virtual joystick that SDL maps as a controller, so the sticks' dead zones,
// the triggers' range and the plug's events are the ones a real pad goes through.
TEST(PadOnly, MovesLooksFiresReloadsThrowsPausesAndResumes)
{
    ConsoleGame game({.args = {"--scene", "1"}});
    ASSERT_TRUE(game.Started()) << game.Problem();
    game.Send("profile int Grenade 3");
    game.Send("scene 1");
    game.Send("wait 1");
    game.Send("pad attach");
    const nlohmann::json start = game.Dump();
    ASSERT_TRUE(start["mission"]["weapon"].is_object()) << start.dump();

    game.Send("pad axis lefty -1");  // the stick pushed forward
    game.Send("pad axis rightx 0.6");
    game.Send("wait 0.8");
    game.Send("pad axis lefty 0");
    game.Send("pad axis rightx 0");
    const nlohmann::json moved = game.Dump();
    EXPECT_GT(Distance(moved["player"]["position"], start["player"]["position"]), 1.0) << "the left stick walks";
    EXPECT_GT(std::abs(moved["player"]["yaw"].get<double>() - start["player"]["yaw"].get<double>()), 5.0)
        << "the right stick turns the view";

    game.Send("pad axis righttrigger 1");
    game.Send("wait 0.6");
    game.Send("pad axis righttrigger 0");
    game.Send("wait 0.2");
    const nlohmann::json fired = game.Dump();
    const int magazine = fired["mission"]["weapon"]["magazine"];
    EXPECT_LT(magazine, start["mission"]["weapon"]["magazine"].get<int>()) << "the right trigger fires";
    game.Send("wait 0.3");
    EXPECT_EQ(game.Dump()["mission"]["weapon"]["magazine"], magazine) << "letting the trigger go stops the fire";

    game.Send("pad x");
    game.Send("wait 0.1");
    EXPECT_EQ(game.Dump()["mission"]["weapon"]["reloading"], true) << "X reloads";

    game.Send("pad leftshoulder");
    game.Send("wait 0.5");
    EXPECT_EQ(Label(game.Dump(), "_GameMenu/GrenadeImage/GrenadeCount"), "2") << "the left shoulder throws a grenade";

    game.Send("pad start");
    game.Send("wait 0.2");
    const nlohmann::json paused = game.Dump();
    EXPECT_TRUE(Paused(paused)) << "Start pauses";
    EXPECT_EQ(paused["timeScale"], 0.0);
    game.Send("pad start");
    game.Send("wait 0.2");
    EXPECT_FALSE(Paused(game.Dump())) << "Start again resumes";

    // Pulled out mid-fight: the mission pauses and nothing the pad held stays held.
    game.Send("pad axis righttrigger 1");
    game.Send("wait 0.1");
    game.Send("pad detach");
    game.Send("wait 0.2");
    const nlohmann::json unplugged = game.Dump();
    EXPECT_TRUE(Paused(unplugged)) << "a pad pulled out mid-mission pauses it";
    game.Send("click Resume");
    game.Send("wait 0.3");
    const int shots = game.Dump()["mission"]["shots"]["fired"];
    game.Send("wait 0.5");
    EXPECT_EQ(game.Dump()["mission"]["shots"]["fired"], shots) << "the unplugged trigger no longer fires";

    // Plugged in again, it plays on.
    game.Send("pad attach");
    game.Send("pad start");
    game.Send("wait 0.2");
    EXPECT_TRUE(Paused(game.Dump())) << "a pad plugged in again is heard";
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
}

std::string Focus(const nlohmann::json& state)
{
    if (!state.contains("window") || !state["window"]["uiFocus"].is_string()) return "";
    return state["window"]["uiFocus"].get<std::string>();
}

// On the controls page the pad walks onto a slider, moves it with the d-pad and the stick
// left and right, and walks off it up and down, leaving the value where it was put.
TEST(PadMenus, TheDPadAndTheStickFocusASliderChangeItAndLeaveIt)
{
    TempFolder config;
    ConsoleGame game({.environment = {"XDG_CONFIG_HOME=" + config.File("")}});
    ASSERT_TRUE(game.Started()) << game.Problem();
    for (const char* line : {"profile string WelcomeMenu Showed", "profile string RewardsMenu Showed", "scene 0",
                             "wait 0.5", "click Settings", "wait 0.5", "click Controls", "wait 0.3", "pad attach"})
        game.Send(line);
    const std::string slider = "ControlsMenu/Window/LookSensitivity";
    nlohmann::json state;
    for (int press = 0; press < 6 && !Focus(state).ends_with(slider); ++press) {
        game.Send("pad right");
        state = game.Dump();
    }
    ASSERT_TRUE(Focus(state).ends_with(slider)) << "the d-pad reached no slider: " << Focus(state);
    auto value = [&](const nlohmann::json& s) { return s["controls"]["sensitivity"].get<double>(); };
    const double start = value(state);

    struct Step {
        std::vector<const char*> lines;
        int change;  // the value's steps from the start: +1 up, -1 down
        bool onSlider;
    };
    const Step steps[] = {
        {{"pad right"}, +1, true},
        {{"pad left"}, 0, true},
        {{"pad axis leftx 1", "pad axis leftx 0"}, +1, true},
        {{"pad axis leftx -1", "pad axis leftx 0", "pad axis leftx -1", "pad axis leftx 0"}, -1, true},
        {{"pad down"}, -1, false},
        {{"pad right"}, -1, false},  // another widget's, not this slider's
        {{"pad up"}, -1, true},
    };
    double stepSize = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lines.front());
        for (const char* line : step.lines) game.Send(line);
        state = game.Dump();
        EXPECT_EQ(Focus(state).ends_with(slider), step.onSlider) << Focus(state);
        if (stepSize == 0 && step.change != 0) stepSize = (value(state) - start) / step.change;
        EXPECT_GT(stepSize, 0.0) << "the slider did not move";
        EXPECT_NEAR(value(state), start + step.change * stepSize, 1e-4);
        EXPECT_NEAR(Ending(state["sliders"], slider).get<double>(), value(state), 1e-4) << "shown as kept";
    }
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
}

TEST(PadOnly, BadPadLinesAreClearErrorsAndTheGameGoesOn)
{
    ConsoleGame game({.args = {"--scene", "1"}});
    ASSERT_TRUE(game.Started()) << game.Problem();
    for (const char* line :
         {"pad", "pad nosuchbutton", "pad axis", "pad axis nosuchaxis 1", "pad axis leftx nan", "pad hold"})
        game.Send(line);
    ASSERT_FALSE(game.Dump().is_null()) << "the game goes on after bad lines";
    const std::string errors = game.Errors();
    EXPECT_NE(errors.find("unknown button \"nosuchbutton\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("unknown axis \"nosuchaxis\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("expected axis NAME VALUE"), std::string::npos) << errors;
    EXPECT_NE(errors.find("expected hold BUTTON"), std::string::npos) << errors;
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace sl::test
