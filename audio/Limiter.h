#pragma once

namespace sl {

// The last stage of the mix: the sum of every channel and the music, in floating point (so
// adding them up clips nothing), is kept under `kCeiling`. A frame louder than that is
// turned down at once, both sides alike; the gain then comes back to 1 over `kRelease`
// seconds. Quiet sound passes unchanged.
class Limiter {
public:
    static constexpr float kCeiling = 0.89f;  // about -1 dB of full scale
    static constexpr float kRelease = 0.15f;  // seconds for the gain to come most of the way back

    explicit Limiter(int rate = 44100);

    // Interleaved frames of `channels` samples each, limited in place.
    void Process(float* samples, int frames, int channels);
    float Gain() const { return gain_; }

private:
    float recovery_;  // share of the way back to 1 a frame
    float gain_ = 1.0f;
};

}  // namespace sl
