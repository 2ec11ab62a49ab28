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
    const std::string script =
        "profile string AutoFire Off\n"
        "profile string Weapon3 Unlocked\n"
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
    const json& full = start["mission"]["weapon"];
    EXPECT_EQ(full["id"], 3);
    EXPECT_EQ(full["reloading"], false);
    EXPECT_EQ(full["aiming"], false);

    const json& fired = dumps[1];
    EXPECT_LT(fired["mission"]["weapon"]["magazine"].get<int>(), full["magazine"].get<int>());
    EXPECT_GT(fired["mission"]["shots"]["fired"].get<int>(), 1) << "the trigger fires with auto-fire off";
    EXPECT_NEAR(fired["player"]["pitch"].get<float>(), 4.0f, 0.05f) << "the recoil settled back to the aim";

    EXPECT_EQ(dumps[2]["mission"]["weapon"]["reloading"], true);
    EXPECT_EQ(dumps[3]["mission"]["weapon"]["aiming"], true);
    EXPECT_NEAR(dumps[3]["player"]["fov"].get<float>(), 40.0f, 0.1f) << "the sights narrow the view 1.5 times";
}

}  // namespace
}  // namespace sl::test
