#pragma once

#include <cstdint>
#include <random>

namespace sl {

// Seedable random numbers; one generator per world so a seed replays a run.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

// Smooth 2D gradient noise in [0, 1].
float PerlinNoise(float x, float y);

}  // namespace sl
