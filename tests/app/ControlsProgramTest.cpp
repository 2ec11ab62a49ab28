/*
 * Plays levels through scripted input and reads the results from the dumps written along the way.
 * One test follows the view and weapon through looking, firing, reloading and aiming; the others
 * check that pausing, by leaving the game or by the button, stops time and that resuming,
 * restarting or going home starts it again. Dumps are compared by position, so adding one to a
 * script shifts the indexes below it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using nlohmann::json;

// The mission played through the input actions a device feeds: the dump shows the view
// and the weapon in hand as they change.
TEST(ControlsProgram, TheDumpShowsTheViewAndTheWeaponAsTheyAreFiredReloadedAndAimed)
{
    TempFolder dir;
    // Auto-fire is off so that only the held trigger can shoot, and the field of view is set so
    // that the zoom has a known start. The second after firing lets the recoil settle, while the
    // reload is dumped after a single frame, before it can finish.
    const std::string script =
        "profile string AutoFire Off\n"
        "profile string Weapon3 Unlocked\n"
        "profile float FieldOfView 60\n"
        "mission 1\n"
        "scene 1\n"
        "frames 2\n"
        "look 30 4\n"
        "frames 1\n"
        "dump\n"
        "hold Fire\nframes 20\nrelease Fire\n"
        "wait 1\n"
        "dump\n"
        "hold Reload\nframes 1\nrelease Reload\n"
        "dump\n"
        "hold Zoom\nframes 30\n"
        "dump\n";
    const ProgramRun run = RunScript(dir.File("data"), dir.Write("s.txt", script));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 4u);

    const json& start = dumps[0];
    EXPECT_NEAR(start["player"]["yaw"].get<float>(), 30.0f, 0.01f);
    EXPECT_NEAR(start["player"]["pitch"].get<float>(), 4.0f, 0.01f);
    EXPECT_NEAR(start["player"]["fov"].get<float>(), 60.0f, 0.01f);
    // The weapon before any shot, kept to compare the magazine after firing.
    const json& full = start["mission"]["weapon"];
    EXPECT_EQ(full["id"], 3);
    EXPECT_EQ(full["reloading"], false);
    EXPECT_EQ(full["aiming"], false);

    const json& fired = dumps[1];
    EXPECT_LT(fired["mission"]["weapon"]["magazine"].get<int>(), full["magazine"].get<int>());
    EXPECT_GT(fired["mission"]["shots"]["fired"].get<int>(), 1) << "the trigger fires with auto-fire off";
    // The tolerance is wider than for the first look, since the recoil only has to settle close to
    // the aim.
    EXPECT_NEAR(fired["player"]["pitch"].get<float>(), 4.0f, 0.05f) << "the recoil settled back to the aim";

    EXPECT_EQ(dumps[2]["mission"]["weapon"]["reloading"], true);
    EXPECT_EQ(dumps[3]["mission"]["weapon"]["aiming"], true);
    // 60 divided by 1.5 gives 40.
    EXPECT_NEAR(dumps[3]["player"]["fov"].get<float>(), 40.0f, 0.1f) << "the sights narrow the view 1.5 times";
}

// Leaving the game (the window's focus lost, the phone sent to the background) pauses a level
// as its pause button does, and coming back leaves it paused until the player resumes.
TEST(ControlsProgram, LeavingTheGamePausesTheMissionAndTheProvingGroundUntilResumed)
{
    struct Case {
        const char* scene;
        const char* clock;  // a label that must stand still while paused; empty: none
    };
    // Both levels go through the same script, but only scene 1 has a clock label to compare.
    for (const Case c : {Case{"1", "Time"}, Case{"2", ""}}) {
        TempFolder dir;
        const std::string script = std::string("mission 1\nscene ") + c.scene +
                                   "\nwait 1.5\ndump\napplication pause\nwait 2\napplication resume\nwait 1\ndump\n"
                                   "click Resume\nwait 1.5\ndump\n";
        const ProgramRun run = RunScript(dir.File("data"), dir.Write("s.txt", script));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = Dumps(run.out);
        ASSERT_EQ(dumps.size(), 3u);
        // The second dump is taken a second after the return, so time is still stopped although
        // the game is back in front.
        EXPECT_EQ(dumps[1]["timeScale"], 0.0) << "scene " << c.scene;
        EXPECT_TRUE(Active(dumps[1], "PausePanel")) << "scene " << c.scene;
        EXPECT_EQ(dumps[2]["timeScale"], 1.0) << "scene " << c.scene;
        EXPECT_FALSE(Active(dumps[2], "PausePanel")) << "scene " << c.scene;
        // An empty name begins with the terminating zero, which skips the clock checks.
        if (!*c.clock) continue;
        const std::string label = std::string("_GameMenu/") + c.clock;
        EXPECT_EQ(dumps[1]["labels"][label], dumps[0]["labels"][label]) << "the clock stood still while away";
        EXPECT_NE(dumps[2]["labels"][label], dumps[1]["labels"][label]) << "and runs again once resumed";
    }
}

// The proving ground's pause panel: Escape or the button shows it, then on, again or away.
TEST(ControlsProgram, TheProvingGroundsPausePanelResumesRestartsAndGoesToTheMenus)
{
    TempFolder dir;
    // Four dumps: paused, resumed, after a restart and after going home. Restart and Home are both
    // clicked while paused, and each gets two frames for the scene to change.
    const std::string script =
        "scene 2\nframes 2\nclick Pause\ndump\nclick Resume\nframes 1\ndump\n"
        "click Pause\nclick Restart\nframes 2\ndump\nclick Pause\nclick Home\nframes 2\ndump\n";
    const ProgramRun run = RunScript(dir.File("data"), dir.Write("s.txt", script));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["timeScale"], 0.0);
    EXPECT_TRUE(Active(dumps[0], "PlayerHud/PausePanel"));
    // Only the presence of these sources in the dump is checked, not how loud they are.
    const json& volumes = dumps[0]["props"]["volumes"];
    for (const char* source : {"Player/Steps", "Player/Voice", "Player/Head/Camera/WeaponRoot/Pistol"})
        EXPECT_TRUE(volumes.contains(source)) << source << " in " << volumes.dump();
    EXPECT_EQ(dumps[1]["timeScale"], 1.0);
    EXPECT_FALSE(Active(dumps[1], "PlayerHud/PausePanel"));
    EXPECT_EQ(dumps[2]["scene"], 2);
    // The stopped time must not carry over into the restarted scene.
    EXPECT_EQ(dumps[2]["timeScale"], 1.0);
    EXPECT_FALSE(Active(dumps[2], "PlayerHud/PausePanel"));
    // Home leads to the menu scene, again with time running.
    EXPECT_EQ(dumps[3]["scene"], 0);
    EXPECT_EQ(dumps[3]["timeScale"], 1.0);
}

}  // namespace
}  // namespace sl::test
