/*
 * Spreads shots about an aim and converts directions to yaw and pitch in degrees, the convention
 * the turning code compares angles in.
 */
#include "kit/Scatter.h"

#include <cmath>

namespace sl {

namespace {

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
}  // namespace

Vec3 Scatter(Random& random, Vec3 aim, float halfAngleDegrees)
{
    const Vec3 forward = aim.Normalized();
    if (halfAngleDegrees <= 0.0f) return forward;
    // Any two axes across the aim will do.
    const Vec3 helper = std::fabs(forward.y) < 0.9f ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
    const Vec3 side = Cross(helper, forward).Normalized();
    const Vec3 up = Cross(forward, side);
    // The square root keeps shots from crowding the middle: a draw of 0.25 lands at half the
    // radius, inside which lies a quarter of the disc.
    const float radius = std::tan(halfAngleDegrees * kDegToRad) * std::sqrt(random.Value());
    const float turn = random.Range(0.0f, 2.0f * kPi);
    return (forward + side * (radius * std::cos(turn)) + up * (radius * std::sin(turn))).Normalized();
}

// From 350 to 10: -340 + 540 = 200, less 180 gives +20.
float YawDifference(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

float FlatLength(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

float YawOf(Vec3 d) { return std::atan2(d.x, d.z) / kDegToRad; }

float PitchOf(Vec3 d)
{
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return -std::atan2(d.y, flat) / kDegToRad;
}

}  // namespace sl
