#include <gtest/gtest.h>

#include "render/DynamicResolution.h"

namespace sl {
namespace {

constexpr double kTarget = 1000.0 / 60.0;

// A frame time, the quality's own scale, and the scale expected from them.
struct Case {
    const char* what;
    double ms;
    float highest;
    float expected;
};

float Frames(DynamicResolution& scaler, int frames, double ms, float highest)
{
    float scale = 0.0f;
    for (int i = 0; i < frames; ++i) scale = scaler.Next(ms, highest);
    return scale;
}

TEST(DynamicResolutionTest, FollowsTheFrameTimeWithinItsBounds)
{
    const Case cases[] = {
        {"slow frames step down to the floor and no further", 40.0, 1.0f, DynamicResolution::kLowest},
        {"fast frames stay at the quality's own scale", 5.0, 0.8f, 0.8f},
        {"frames near the target hold the scale", kTarget * 0.8, 1.0f, 1.0f},
        {"a quality below the floor is drawn at the floor", 5.0, 0.3f, DynamicResolution::kLowest},
    };
    for (const Case& c : cases) {
        DynamicResolution scaler(kTarget);
        EXPECT_FLOAT_EQ(Frames(scaler, 2000, c.ms, c.highest), c.expected) << c.what;
    }
}

TEST(DynamicResolutionTest, ComesBackUpToExactlyTheQualitysScale)
{
    DynamicResolution scaler(kTarget);
    ASSERT_FLOAT_EQ(Frames(scaler, 2000, 40.0, 1.0f), DynamicResolution::kLowest);
    // Exactly 1: a scale a hair below would pay for a stretch of the whole window.
    EXPECT_EQ(Frames(scaler, 2000, 5.0, 1.0f), 1.0f);
}

TEST(DynamicResolutionTest, StallsAndLoadsDoNotLowerTheScale)
{
    DynamicResolution scaler(kTarget);
    Frames(scaler, 100, 8.0, 1.0f);
    // A level load: a few frames of seconds each.
    for (int i = 0; i < 5; ++i) scaler.Next(1500.0, 1.0f);
    EXPECT_EQ(Frames(scaler, 10, 8.0, 1.0f), 1.0f);
}

TEST(DynamicResolutionTest, ANewQualityStartsAtItsOwnScale)
{
    DynamicResolution scaler(kTarget);
    ASSERT_FLOAT_EQ(Frames(scaler, 2000, 40.0, 1.0f), DynamicResolution::kLowest);
    EXPECT_FLOAT_EQ(scaler.Next(40.0, 0.8f), 0.8f);
}

TEST(DynamicResolutionTest, AMeasuredFirstFrameSetsTheStartingScale)
{
    const Case cases[] = {
        {"a frame within the target keeps the quality's scale", kTarget * 0.5, 1.0f, 1.0f},
        {"four times the pixel budget starts at half the width, whole steps down", kTarget * 0.92 * 4.0, 1.0f, 0.5f},
        {"twice the budget starts at the step under 1/sqrt(2)", kTarget * 0.92 * 2.0, 1.0f, 0.7f},
        {"no scale of the quality fits: the floor", 1000.0, 0.8f, DynamicResolution::kLowest},
        {"no measure: the quality's scale", 0.0, 0.8f, 0.8f},
    };
    for (const Case& c : cases) {
        DynamicResolution scaler(kTarget);
        EXPECT_FLOAT_EQ(scaler.Start(c.ms, c.highest), c.expected) << c.what;
        // The next frames go on from there instead of starting over at the quality's scale.
        EXPECT_FLOAT_EQ(scaler.Next(c.ms, c.highest), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace sl
