/*
 * Finds where a ray first enters a box, a sphere or a capsule, and the outward normal there. Each
 * test solves for distance along the ray directly, which is a length only because the direction is
 * a unit vector. The capsule test solves its side itself and hands its round ends to the sphere
 * test. No state is kept between calls.
 */
#include "physics/PrimitiveRays.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sl {

std::optional<RayHit> RayBox(Vec3 origin, Vec3 dir, float length, Vec3 center, Quat rotation, Vec3 half)
{
    const Quat inverse = rotation.Inverse();
    const Vec3 o = inverse * (origin - center);
    const Vec3 d = inverse * dir;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {half.x, half.y, half.z};
    float enter = -1e30f, leave = 1e30f;
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, so the ray either misses
        // outright or this axis sets no limit.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < -hs[i] || os[i] > hs[i]) return std::nullopt;
            continue;
        }
        float t1 = (-hs[i] - os[i]) / ds[i], t2 = (hs[i] - os[i]) / ds[i];
        const float facing = ds[i] > 0 ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
            side = facing;
        }
        leave = std::min(leave, t2);
    }
    // A negative entry means the ray starts inside or past the box.
    if (axis < 0 || enter > leave || enter < 0.0f || enter > length) return std::nullopt;
    Vec3 local;
    (axis == 0 ? local.x : axis == 1 ? local.y : local.z) = side;
    return RayHit{enter, rotation * local};
}

std::optional<RayHit> RaySphere(Vec3 origin, Vec3 dir, float length, Vec3 center, float radius)
{
    const Vec3 oc = origin - center;
    const float b = oc.Dot(dir);
    // With the centre 5 ahead and radius 1, b is -5, h is 1 and the entry is at 4.
    const float h = b * b - (oc.Dot(oc) - radius * radius);
    if (h < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(h);
    if (t < 0.0f || t > length) return std::nullopt;
    return RayHit{t, (origin + dir * t - center).Normalized()};
}

std::optional<RayHit> RayCapsule(Vec3 origin, Vec3 dir, float length, Vec3 low, Vec3 high, float radius)
{
    const Vec3 ba = high - low, oa = origin - low;
    const float baba = ba.Dot(ba), bard = ba.Dot(dir), baoa = ba.Dot(oa);
    const float a = baba - bard * bard;
    if (baba > 0.0f && a > 1e-9f) {
        const float b = baba * dir.Dot(oa) - baoa * bard;
        const float c = baba * oa.Dot(oa) - baoa * baoa - radius * radius * baba;
        const float h = b * b - a * c;
        if (h < 0.0f) return std::nullopt;
        const float t = (-b - std::sqrt(h)) / a;
        const float y = baoa + t * bard;
        // y is the height along the axis scaled by its length, so the side spans 0 to baba, not 0
        // to 1.
        if (y > 0.0f && y < baba) {
            if (t < 0.0f || t > length) return std::nullopt;
            const Vec3 p = origin + dir * t;
            return RayHit{t, (p - (low + ba * (y / baba))).Normalized()};
        }
        // The line enters the endless cylinder beyond one end, so only that end's cap can be met
        // first.
        return RaySphere(origin, dir, length, y <= 0.0f ? low : high, radius);
    }
    // Along the axis (or a sphere): the first cap met.
    const auto first = RaySphere(origin, dir, length, bard > 0.0f ? low : high, radius);
    return first ? first : RaySphere(origin, dir, length, bard > 0.0f ? high : low, radius);
}

}  // namespace sl
