/*
 * Runs one script across several menu screens and reads the labels listed in its five dumps. The
 * dumps are checked in the order the script makes them, and the profile carries over between them:
 * 2 grenades while gold is short, 3 once the video has paid.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

// The text of the shown label whose path ends with `suffix`, or "<none>".
std::string LabelEndingWith(const nlohmann::json& dump, const std::string& suffix)
{
    // Matching on the end of the path spares the tests the names of the parents. The first match
    // wins, so a suffix must be long enough to fit a single label.
    for (const auto& [path, text] : dump["labels"].items())
        if (path.ends_with(suffix)) return text.get<std::string>();
    return "<none>";
}

TEST(MenusAnswerScenario, EachScreenSaysWhatItWantsInItsLabels)
{
    TempFolder dir;
    const ProgramRun run = RunScript(dir.File("data"), ScenarioPath("menus_answer.script"), {"--date", "2026-03-10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 5u) << run.out;

    const auto& rewards = dumps[0];
    EXPECT_EQ(LabelEndingWith(rewards, "/Day1/Amounts/GoldAmount"), "10");
    EXPECT_EQ(LabelEndingWith(rewards, "/Day1/Amounts/GrenadeAmount"), "2");
    EXPECT_EQ(LabelEndingWith(rewards, "/Day1/Amounts/AdrenalineAmount"), "<none>") << "nothing shows for none";
    EXPECT_EQ(LabelEndingWith(rewards, "/Day2/Amounts/AdrenalineAmount"), "2");

    const auto& menu = dumps[1];
    EXPECT_EQ(LabelEndingWith(menu, "/TopBar/UserRank"), "0/15");
    EXPECT_EQ(LabelEndingWith(menu, "/TopBar/RankCaption"), "RANK");
    EXPECT_EQ(LabelEndingWith(menu, "/TopBar/NextRank"), "WIN MISSION 2 FOR RANK 1");
    EXPECT_EQ(LabelEndingWith(menu, "/Footer/Rate/Hint"), "RATE US");

    const auto& shortOfGold = dumps[2];
    EXPECT_EQ(LabelEndingWith(shortOfGold, "InventoryMenu/GoldNotice/Window/Title"), "NOT ENOUGH GOLD");
    // With the 10 gold checked below, 440 more means a price of 450.
    EXPECT_EQ(LabelEndingWith(shortOfGold, "InventoryMenu/GoldNotice/Window/Missing"), "YOU NEED 440 MORE GOLD");
    EXPECT_EQ(LabelEndingWith(shortOfGold, "/NoticeFree/Caption"), "FREE GRENADE");
    EXPECT_EQ(shortOfGold["profile"]["Gold"], 10) << "nothing bought";
    EXPECT_EQ(shortOfGold["profile"]["Grenade"], 2);

    const auto& playing = dumps[3];
    EXPECT_EQ(LabelEndingWith(playing, "InventoryMenu/GoldNotice/Window/Title"), "<none>") << "answered";
    EXPECT_EQ(LabelEndingWith(playing, "Notices/VideoCard/Window/Countdown"), "REWARD IN 5");

    const auto& paid = dumps[4];
    EXPECT_EQ(LabelEndingWith(paid, "Notices/VideoCard/Window/Countdown"), "<none>");
    EXPECT_EQ(paid["profile"]["Grenade"], 3);
    EXPECT_EQ(LabelEndingWith(paid, "/GadgetPanel/Grenade1/Owned"), "OWNED 3");
}

}  // namespace
}  // namespace sl::test
