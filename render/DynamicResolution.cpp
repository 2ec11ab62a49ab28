#include "render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {

constexpr double kBlend = 0.15;      // of a new frame in the running average
constexpr double kDownAbove = 0.92;  // of the target: step down
constexpr double kUpBelow = 0.7;     // of the target: step up
constexpr int kFramesAfterDown = 12;
constexpr int kFramesAfterUp = 45;  // slower up than down: a dip costs more than blur

}  // namespace

float DynamicResolution::Start(double frameMs, float highest)
{
    highest_ = std::max(kLowest, highest);
    scale_ = highest_;
    averageMs_ = 0.0;
    wait_ = kFramesAfterDown;
    if (!(frameMs > targetMs_ * kDownAbove)) return scale_;
    // The pixels go with the square of the scale; whole steps down, so the start fits.
    const double fits = static_cast<double>(highest_) * std::sqrt(targetMs_ * kDownAbove / frameMs);
    scale_ = std::clamp(static_cast<float>(std::floor(fits / kStep + 1e-4) * kStep), kLowest, highest_);
    averageMs_ = frameMs * static_cast<double>(scale_ * scale_ / (highest_ * highest_));
    return scale_;
}

float DynamicResolution::Next(double frameMs, float highest)
{
    highest = std::max(kLowest, highest);
    if (highest != highest_) {
        // A new quality starts at its own scale, with no history.
        highest_ = highest;
        scale_ = highest;
        averageMs_ = 0.0;
        wait_ = kFramesAfterDown;
        return scale_;
    }
    if (!(frameMs > 0.0) || frameMs > kIgnoredMs) return scale_;
    averageMs_ = averageMs_ == 0.0 ? frameMs : averageMs_ + (frameMs - averageMs_) * kBlend;
    if (wait_ > 0) {
        --wait_;
        return scale_;
    }
    if (averageMs_ > targetMs_ * kDownAbove && scale_ > kLowest) {
        scale_ = std::max(kLowest, scale_ - kStep);
        wait_ = kFramesAfterDown;
    } else if (averageMs_ < targetMs_ * kUpBelow && scale_ < highest_) {
        scale_ = std::min(highest_, scale_ + kStep);
        wait_ = kFramesAfterUp;
    }
    // Whole steps: rounding keeps 0.95 + 0.05 exactly at 1, where no stretch is needed.
    scale_ = std::min(highest_, std::round(scale_ / kStep) * kStep);
    return scale_;
}

}  // namespace sl
