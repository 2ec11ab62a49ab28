#pragma once

#include <optional>

#include "platform/Math.h"

namespace sl {

struct RayHit {
    float distance = 0.0f;
    Vec3 normal;
};

// Exact rays against the primitive shapes, much cheaper than Bullet's general convex cast.
// `dir` is a unit vector; hits beyond `length` do not count. A ray that starts inside a
// shape leaves it without hitting it, as Bullet's own rays do.
std::optional<RayHit> RayBox(Vec3 origin, Vec3 dir, float length, Vec3 center, Quat rotation, Vec3 half);
std::optional<RayHit> RaySphere(Vec3 origin, Vec3 dir, float length, Vec3 center, float radius);
// An upright capsule: a sphere swept from `low` to `high`.
std::optional<RayHit> RayCapsule(Vec3 origin, Vec3 dir, float length, Vec3 low, Vec3 high, float radius);

}  // namespace sl
