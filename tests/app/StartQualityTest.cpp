/*
 * Checks how the graphics level for a start is chosen: from the step the player named, from a memo
 * file written for the same renderer, or by timing levels upwards until one overruns the budget. A
 * fake machine supplies fixed costs and records the levels it was asked for. The tests can so
 * check the level picked and also how much measuring it took.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <vector>

#include "app/StartQuality.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

constexpr char kRenderer[] = "llvmpipe (LLVM 15.0.6, 256 bits)";

// A machine whose 3D view costs the given milliseconds at each level, noting what was measured.
struct Machine {
    std::map<int, double> ms;
    std::vector<int> measured;
    std::function<double(int)> Measure()
    {
        // The closure points at this Machine, so the Machine must outlive it. Later changes to ms
        // take effect in it.
        return [this](int level) {
            measured.push_back(level);
            // at() throws for a level without a cost, so asking for level 4, which is in none of
            // the tables, fails the test.
            return ms.at(level);
        };
    }
};

TEST(StartQualityTest, PicksTheHighestStepThatFitsTheBudget)
{
    struct Case {
        const char* what;
        std::map<int, double> ms;
        int expected;
        std::vector<int> measured;
    };
    // In the second case 6 and 9 fit, 14 does not, so level 2 is picked and level 5 is never
    // timed. The third case stops at 11, which puts the limit between 9 and 11. Level 1 is the
    // answer even when its own 40 is too slow.
    const Case cases[] = {
        {"a fast machine gets Ultra", {{1, 2}, {2, 3}, {3, 5}, {5, 8}}, 5, {1, 2, 3, 5}},
        {"the first step past the budget ends the search", {{1, 6}, {2, 9}, {3, 14}, {5, 30}}, 2, {1, 2, 3}},
        {"the budget leaves room for the interface", {{1, 5}, {2, 11}, {3, 12}, {5, 13}}, 1, {1, 2}},
        {"a machine too slow for any gets Low", {{1, 40}, {2, 60}, {3, 90}, {5, 120}}, 1, {1}},
    };
    for (const Case& c : cases) {
        Machine machine{c.ms, {}};
        EXPECT_EQ(PickQuality(machine.Measure()), c.expected) << c.what;
        EXPECT_EQ(machine.measured, c.measured) << c.what;
    }
}

TEST(StartQualityTest, MeasuresOnceARendererAndThePlayersChoiceWins)
{
    TempFolder dir;
    const std::string memo = dir.File("graphics.txt");
    Machine machine{{{1, 4}, {2, 12}, {3, 20}, {5, 40}}, {}};

    EXPECT_EQ(StartQuality(std::nullopt, memo, kRenderer, machine.Measure()), 1);
    // Level 1 at 4 ms fits and level 2 at 12 ms does not, so the search ends after two
    // measurements.
    EXPECT_EQ(machine.measured.size(), 2u);
    machine.measured.clear();
    // The next start on the same renderer takes the memo without measuring.
    EXPECT_EQ(StartQuality(std::nullopt, memo, kRenderer, machine.Measure()), 1);
    EXPECT_TRUE(machine.measured.empty());
    // Another GPU is measured afresh.
    machine.ms = {{1, 2}, {2, 3}, {3, 5}, {5, 8}};
    EXPECT_EQ(StartQuality(std::nullopt, memo, "another GPU", machine.Measure()), 5);
    // The new result has replaced the one for the first renderer.
    EXPECT_EQ(ReadQualityMemo(memo)->renderer, "another GPU");
    machine.measured.clear();
    // The player's own step, and only a step the settings know.
    EXPECT_EQ(StartQuality(std::string("Medium"), memo, kRenderer, machine.Measure()), 2);
    // The memo now names another GPU, so here it is the player's step that spares the measuring.
    EXPECT_EQ(StartQuality(std::string("Low"), memo, kRenderer, machine.Measure()), 1);
    EXPECT_TRUE(machine.measured.empty());
    // An unknown step counts as no choice, and the level for this GPU is 5.
    EXPECT_EQ(StartQuality(std::string("Insane"), memo, "another GPU", machine.Measure()), 5);
}

TEST(StartQualityTest, AMemoThatIsNotOursIsMeasuredAgain)
{
    TempFolder dir;
    const std::string memo = dir.File("graphics.txt");
    // In turn: an empty file, no level line, a level that is not a step, text after the number,
    // and a wrong first line.
    const char* damaged[] = {"", "strikeline graphics 1\nllvmpipe\n", "strikeline graphics 1\nllvmpipe\n4\n",
                             "strikeline graphics 1\nllvmpipe\n3 fast\n", "something else\nllvmpipe\n3\n"};
    for (const char* text : damaged) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is read.
        std::ofstream(memo, std::ios::trunc) << text;
        EXPECT_FALSE(ReadQualityMemo(memo)) << text;
        Machine machine{{{1, 4}, {2, 6}, {3, 9}, {5, 20}}, {}};
        // The renderer matches the one in the memos, so it is the damage that forces the
        // measuring. Level 3 at 9 ms fits, level 5 at 20 ms does not.
        EXPECT_EQ(StartQuality(std::nullopt, memo, "llvmpipe", machine.Measure()), 3) << text;
        // A sound memo has taken the place of the damaged one.
        EXPECT_EQ(ReadQualityMemo(memo)->level, 3) << text;
    }
}

}  // namespace
}  // namespace sl::test
