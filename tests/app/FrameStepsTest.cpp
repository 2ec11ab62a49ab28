#include <gtest/gtest.h>

#include "app/FrameSteps.h"

namespace sl::test {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kMost = 5;

TEST(FrameSteps, RealTimeBecomesWholeStepsAndWhatIsLeftOfOneCarriesOver)
{
    struct Case {
        const char* what;
        double elapsed;  // in steps
        int steps;
        bool present;
    };
    // One run through, each pass following the last.
    const Case cases[] = {
        {"less than a step: nothing to take, the frame is shown", 0.4, 0, true},
        {"the rest of it makes a step", 0.7, 1, true},
        {"the tenth left over and a half make no step yet", 0.5, 0, true},
        {"and with this half they do", 0.5, 1, true},
        {"three at once", 3.0, 3, true},
    };
    FrameSteps steps(kStep, kMost);
    for (const Case& c : cases) {
        const FrameSteps::Pass pass = steps.Advance(c.elapsed * kStep, kMost);
        EXPECT_EQ(pass.steps, c.steps) << c.what;
        EXPECT_EQ(pass.present, c.present) << c.what;
    }
    EXPECT_NEAR(steps.Owed(), 0.1 * kStep, 1e-9);
}

TEST(FrameSteps, ALongStallIsPaidWithAtMostAFramesShareOfStepsAndTheRestLetGo)
{
    FrameSteps steps(kStep, kMost);
    const FrameSteps::Pass stall = steps.Advance(2.0, kMost);
    EXPECT_EQ(stall.steps, kMost);
    EXPECT_TRUE(stall.present);
    EXPECT_EQ(steps.Owed(), 0.0) << "two seconds are not played back";
    EXPECT_EQ(steps.Advance(0.5 * kStep, kMost).steps, 0) << "and the next frame is an ordinary one";
}

// Taking one step at a time (a console line's frames), a frame is shown only once nothing
// is owed, or once a frame's share of steps has gone by without one.
TEST(FrameSteps, OneStepAtATimeShowsAFrameWhenCaughtUpOrAfterAFramesShare)
{
    FrameSteps steps(kStep, kMost);
    const FrameSteps::Pass first = steps.Advance(2.5 * kStep, 1);
    EXPECT_EQ(first.steps, 1);
    EXPECT_FALSE(first.present) << "still behind";
    const FrameSteps::Pass second = steps.Advance(0.0, 1);
    EXPECT_EQ(second.steps, 1);
    EXPECT_TRUE(second.present) << "half a step owed: caught up";

    FrameSteps behind(kStep, kMost);
    int shownAfter = 0;
    for (int pass = 1; pass <= kMost; ++pass) {
        const FrameSteps::Pass p = behind.Advance(pass == 1 ? 10 * kStep : 0.0, 1);
        ASSERT_EQ(p.steps, 1);
        if (p.present && !shownAfter) shownAfter = pass;
    }
    EXPECT_EQ(shownAfter, kMost);
    EXPECT_EQ(behind.Owed(), 0.0);
}

// Steps that cost more real time than they simulate: the debt does not grow without end,
// each frame still takes at most its share, and frames keep being shown.
TEST(FrameSteps, StepsSlowerThanRealTimeNeverSpiral)
{
    FrameSteps steps(kStep, kMost);
    double elapsed = kStep;
    for (int frame = 0; frame < 200; ++frame) {
        const FrameSteps::Pass pass = steps.Advance(elapsed, kMost);
        ASSERT_LE(pass.steps, kMost) << "frame " << frame;
        ASSERT_TRUE(pass.present) << "frame " << frame;
        ASSERT_LT(steps.Owed(), kStep) << "frame " << frame;
        elapsed = 3.0 * kStep * pass.steps + 0.5 * kStep;  // each step takes three of its length
    }
}

TEST(FrameSteps, TimeAwayIsNotOwed)
{
    FrameSteps steps(kStep, kMost);
    steps.Advance(0.6 * kStep, kMost);
    steps.Discard();
    EXPECT_EQ(steps.Owed(), 0.0);
    EXPECT_EQ(steps.Advance(0.6 * kStep, kMost).steps, 0) << "the earlier part of a step went with it";
}

}  // namespace
}  // namespace sl::test
