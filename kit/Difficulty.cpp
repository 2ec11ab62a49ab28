/*
 * Picks a mission's soldier settings from a constant table of bands.
 */
#include "kit/Difficulty.h"

#include <array>

namespace sl {

namespace {

// clang-format off
constexpr std::array<Difficulty, 8> kDifficulty{{
    // from  reaction accuracy burst hit points grenade every
    {1,      1.40f,   0.22f,   2,    100.0f,    0.0f},
    {6,      1.20f,   0.26f,   2,    100.0f,    0.0f},
    {11,     1.00f,   0.30f,   3,    100.0f,    0.0f},
    {20,     1.00f,   0.30f,   3,    100.0f,    16.0f},
    {21,     0.85f,   0.34f,   3,    100.0f,    16.0f},
    {31,     0.70f,   0.38f,   4,    110.0f,    14.0f},
    {41,     0.60f,   0.38f,   4,    120.0f,    14.0f},
    {51,     0.50f,   0.41f,   5,    130.0f,    12.0f},
}};
// clang-format on

}  // namespace

const Difficulty& DifficultyFor(int mission)
{
    const Difficulty* band = &kDifficulty.front();
    // The last row that qualifies wins, so rows must stay in ascending order: mission 25 passes
    // 21, fails 31 and gets the 21 row. Below mission 1 the first row stands.
    for (const Difficulty& d : kDifficulty)
        if (mission >= d.fromMission) band = &d;
    return *band;
}

}  // namespace sl
