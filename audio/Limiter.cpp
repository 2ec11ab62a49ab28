/*
 * Keeps one gain across calls, so a recovery begun in one buffer carries on in the next.
 */
#include "audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace sl {

// At 44100 Hz this is about 0.00015 a frame, closing some 63% of the gap in `kRelease` seconds.
Limiter::Limiter(int rate) : recovery_(1.0f - std::exp(-1.0f / (kRelease * static_cast<float>(std::max(rate, 1))))) {}

void Limiter::Process(float* samples, int frames, int channels)
{
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<long>(f) * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        gain_ += (1.0f - gain_) * recovery_;
        // With the gain at 1, a peak of 1.78 sets it to 0.5 before this same frame is scaled.
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
}

}  // namespace sl
