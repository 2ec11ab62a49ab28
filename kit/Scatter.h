#pragma once

#include "platform/Math.h"
#include "platform/Random.h"

namespace sl {

// A direction within `halfAngleDegrees` of `aim`, spread evenly over the cone's disc.
Vec3 Scatter(Random& random, Vec3 aim, float halfAngleDegrees);

// The yaw (about +y, 0 along +z) and pitch (positive looks down) of a direction, degrees.
float YawOf(Vec3 direction);
float PitchOf(Vec3 direction);
// The turn from one yaw to another, -180 to 180 degrees.
float YawDifference(float from, float to);
// The length of a vector's ground-plane part.
float FlatLength(Vec3 v);

}  // namespace sl
