#pragma once

#include "platform/FrameRate.h"

namespace sl {

// The scale the 3D view is drawn at, following the frame time: a step down while frames
// run past the target, a step back up once there is room, never below kLowest and never
// above the quality's own scale. Steps are coarse and spaced out, so the picture does
// not shimmer and the off-screen target is not rebuilt every frame.
class DynamicResolution {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.05f;
    static constexpr double kIgnoredMs = 250.0;  // a load or a stall, not the frame rate

    explicit DynamicResolution(double targetMs = 1000.0 / kFramesPerSecond) : targetMs_(targetMs) {}

    // The scale for the next frame, after a frame of `frameMs`; `highest` is the quality's scale.
    float Next(double frameMs, float highest);
    float Scale() const { return scale_; }

private:
    double targetMs_;
    double averageMs_ = 0.0;
    float scale_ = 1.0f;
    float highest_ = -1.0f;
    int wait_ = 0;  // frames until the next step may be taken
};

}  // namespace sl
