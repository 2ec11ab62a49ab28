#include "app/FrameSteps.h"

#include <algorithm>

namespace sl {

FrameSteps::Pass FrameSteps::Advance(double elapsed, int most)
{
    owed_ += std::max(elapsed, 0.0);
    Pass pass;
    pass.steps = std::clamp(static_cast<int>(owed_ / step_), 0, std::max(most, 0));
    owed_ -= pass.steps * step_;
    unpresented_ += pass.steps;
    // Behind but within the frame's share: step on before showing anything.
    if (owed_ >= step_ && unpresented_ < maxSteps_) return pass;
    if (unpresented_ >= maxSteps_) owed_ = 0;
    unpresented_ = 0;
    pass.present = true;
    return pass;
}

}  // namespace sl
