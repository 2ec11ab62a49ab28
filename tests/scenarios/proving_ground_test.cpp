/*
 * Moves a player body round scene 2 by script and checks its state at twelve moments, from
 * standing still to climbing the roofs and being hurt, then the scene's props. A second test
 * covers the scene flag and the refusal of malformed body commands. The dump numbers follow the
 * script's order, so a dump added in the middle of the script shifts the indexes after it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/ProvingGround.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

using nlohmann::json;

// Axis 1 is the height and axis 2 the direction the walk goes in.
float At(const json& player, int axis) { return player["position"][axis].get<float>(); }

TEST(ProvingGroundScenario, WalksRunsCrouchesJumpsFallsAndClimbs)
{
    TempFolder dir;
    const ProgramRun run = RunScript(dir.File("data"), ScenarioPath("proving_ground.script"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 12u) << run.out;
    std::vector<json> p;
    for (const json& d : dumps) p.push_back(d["player"]);

    EXPECT_EQ(dumps[0]["scene"], 2);
    EXPECT_EQ(p[0]["grounded"], true);
    EXPECT_EQ(p[0]["healthText"], "100");
    EXPECT_NEAR(p[0]["cameraHeight"].get<float>(), 1.75f, 1e-3f);

    // About 4 units in a second, half the speed of 8 that the running dump shows next.
    EXPECT_NEAR(At(p[1], 2), 4.0f, 0.2f) << "a second's walk";
    EXPECT_EQ(p[1]["running"], false);
    EXPECT_NEAR(p[2]["velocity"][2].get<float>(), 8.0f, 0.1f) << "running";
    EXPECT_EQ(p[2]["running"], true);

    EXPECT_EQ(p[3]["crouching"], true);
    EXPECT_NEAR(p[3]["cameraHeight"].get<float>(), 0.9f, 0.05f);
    EXPECT_EQ(p[4]["crouching"], false) << "the jump stood it up";
    EXPECT_EQ(p[4]["grounded"], false);
    EXPECT_GT(p[4]["velocity"][1].get<float>(), 0.0f);

    EXPECT_EQ(p[5]["crouching"], false) << "no room to crouch under the shelter";

    EXPECT_EQ(p[6]["grounded"], false);
    // Caught in mid-fall: already below 12 and going down faster than 3, before the next dump
    // finds the player landed at height 0.
    EXPECT_LT(p[6]["velocity"][1].get<float>(), -3.0f);
    EXPECT_LT(At(p[6], 1), 12.0f);
    EXPECT_EQ(p[7]["grounded"], true);
    EXPECT_NEAR(At(p[7], 1), 0.0f, 0.05f);
    EXPECT_EQ(p[7]["hitpoints"], 1000.0) << "a fall shorter than 2 s costs nothing";

    EXPECT_EQ(p[8]["climbing"], true);
    EXPECT_GT(At(p[8], 1), 1.0f);
    // The roof heights come from the scene's own constants, so the climbs are measured against the
    // scene as it is built.
    EXPECT_NEAR(At(p[9], 1), proving_ground::kShedRoof, 0.1f) << "up on the shed";
    EXPECT_EQ(p[9]["grounded"], true);
    EXPECT_NEAR(At(p[10], 1), proving_ground::kBarnRoof, 0.1f) << "up on the barn";

    // The pad's 100 alone would leave exactly 900, which is not below 900, so the command's 50
    // must have counted too.
    EXPECT_LT(p[11]["hitpoints"].get<float>(), 1000.0f - 100.0f) << "the pad's 100 and the command's 50";
    EXPECT_GT(p[11]["painAlpha"].get<float>(), 0.0f);

    const json& props = dumps[11]["props"];
    EXPECT_EQ(props["ladders"].size(), 2u);
    EXPECT_EQ(props["lights"].size(), 3u);
    EXPECT_EQ(props["triggers"]["Props/EdgeClimb"], true) << "the fall from the tower crossed its edge trigger";
    EXPECT_NEAR(props["volumes"]["Props/Audio/MusicSources/Music"].get<float>(), 0.5f, 1e-6f);
}

TEST(ProvingGroundScenario, TheSceneFlagStartsThereAndTheBodyCommandsRefuseBadInput)
{
    TempFolder dir;
    const ProgramRun start = RunScript(dir.File("data"), dir.Write("s.script", "dump\n"), {"--scene", "2"});
    ASSERT_EQ(start.exitCode, 0) << start.err;
    EXPECT_EQ(Dumps(start.out).at(0)["scene"], 2);

    struct Bad {
        const char* script;
        const char* reason;
    };
    // In order: the pitch is left out, Z is left out, the amount is no number, and scene 0 has no
    // player to hurt.
    const Bad cases[] = {
        {"look 90\n", "look: expected a yaw and a pitch"},
        {"scene 2\nteleport 1 2\n", "teleport: expected X Y Z"},
        {"scene 2\ndamage lots\n", "damage: expected an amount"},
        {"scene 0\ndamage 5\n", "damage: no player body"},
    };
    for (const Bad& c : cases) {
        TempFolder bad;
        const ProgramRun run = RunScript(bad.File("data"), bad.Write("s.script", c.script));
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.script << " -> " << run.err;
    }
    // A flag value the program does not accept ends the run with 2, while a refused script line
    // ends it with 1.
    const ProgramRun wrong = RunStrikeline({"--headless", "--scene", "7", "--frames", "1"});
    EXPECT_EQ(wrong.exitCode, 2) << "no scene 7";
}

}  // namespace
}  // namespace sl::test
