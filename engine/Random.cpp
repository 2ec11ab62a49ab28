/*
 * Draws uniform random numbers and computes repeatable gradient noise, two jobs that share no
 * state. A draw advances engine_, so earlier calls shape later ones. PerlinNoise instead depends
 * on its coordinates alone, hashing the corners of a cell through a table shuffled at compile
 * time.
 */
#include "platform/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sl {

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(engine_);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (maxInclusive <= minInclusive) return minInclusive;
    // The distribution excludes its upper bound, so the bound moves up one float to let
    // maxInclusive itself come out; the min below catches a result rounded onto the moved bound.
    std::uniform_real_distribution<float> pick(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.0f));
    return std::min(pick(engine_), maxInclusive);
}

namespace {

// The classic permutation-table gradient noise, fixed so it is the same on every run.
constexpr std::array<unsigned char, 256> kPermutation = [] {
    std::array<unsigned char, 256> p{};
    unsigned state = 2166136261u;
    for (int i = 0; i < 256; ++i) p[i] = static_cast<unsigned char>(i);
    for (int i = 255; i > 0; --i) {
        state = state * 16777619u ^ static_cast<unsigned>(i);
        const int j = static_cast<int>(state % static_cast<unsigned>(i + 1));
        const unsigned char t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    return p;
}();

// The masks repeat the lattice every 256 cells and turn negative coordinates into valid indices:
// -1 & 255 is 255.
int Hash(int x, int y) { return kPermutation[(kPermutation[x & 255] + y) & 255]; }
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Gradient(int hash, float x, float y)
{
    switch (hash & 3) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    default: return -x - y;
    }
}

}  // namespace

float PerlinNoise(float x, float y)
{
    // Floor, not a plain cast, keeps the fraction between 0 and 1 for negative input: x = -0.25
    // gives cell -1 and xf 0.75.
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const float xf = x - static_cast<float>(xi);
    const float yf = y - static_cast<float>(yi);
    const float u = Fade(xf);
    const float v = Fade(yf);
    const float bottom = Lerp(Gradient(Hash(xi, yi), xf, yf), Gradient(Hash(xi + 1, yi), xf - 1, yf), u);
    const float top = Lerp(Gradient(Hash(xi, yi + 1), xf, yf - 1), Gradient(Hash(xi + 1, yi + 1), xf - 1, yf - 1), u);
    const float n = Lerp(bottom, top, v);  // in [-2, 2] at most, in practice about [-1, 1]
    return std::clamp((n + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace sl
