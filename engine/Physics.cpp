#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Squared distance from an upright segment (the capsule's core) to a box.
float SegmentBoxDistanceSquared(Vec3 bottom, Vec3 top, const Bounds& box)
{
    auto gap = [](float lo, float hi, float v) { return std::max({lo - v, 0.0f, v - hi}); };
    const float dx = gap(box.min.x, box.max.x, bottom.x);
    const float dz = gap(box.min.z, box.max.z, bottom.z);
    const float dy = std::max({box.min.y - top.y, 0.0f, bottom.y - box.max.y});
    return dx * dx + dy * dy + dz * dz;
}

bool CapsuleTouchesBox(const CapsuleCollider& capsule, const Bounds& box)
{
    return SegmentBoxDistanceSquared(capsule.Bottom(), capsule.Top(), box) <= capsule.radius * capsule.radius;
}

// Slab test; the distance along the ray to the box, if it is hit within maxDistance.
std::optional<float> RayBox(Vec3 origin, Vec3 dir, float maxDistance, const Bounds& box)
{
    float tMin = 0.0f;
    float tMax = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-8f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

}  // namespace

Bounds BoxCollider::WorldBounds() const
{
    const GameObject& o = Object();
    const Vec3 middle = o.Position() + center;
    const Vec3 half = Abs(size * o.transform.LocalScale()) * 0.5f;
    return {middle - half, middle + half};
}

Vec3 CapsuleCollider::Bottom() const
{
    const Vec3 middle = Object().Position() + center;
    return {middle.x, middle.y - std::max(0.0f, height * 0.5f - radius), middle.z};
}

Vec3 CapsuleCollider::Top() const
{
    const Vec3 middle = Object().Position() + center;
    return {middle.x, middle.y + std::max(0.0f, height * 0.5f - radius), middle.z};
}

Bounds CapsuleCollider::WorldBounds() const
{
    const Vec3 r{radius, radius, radius};
    return {Bottom() - r, Top() + r};
}

void World::RunTriggers()
{
    struct Contact {
        TriggerContact pair;
        void (Component::*send)(Collider&);
    };
    std::vector<TriggerContact> current;
    for (Collider* a : colliders_) {
        auto* capsule = dynamic_cast<CapsuleCollider*>(a);
        if (!capsule) continue;
        for (Collider* b : colliders_) {
            if (!b->isTrigger || b == a || &b->Object() == &a->Object()) continue;
            auto* box = dynamic_cast<BoxCollider*>(b);
            if (box && CapsuleTouchesBox(*capsule, box->WorldBounds())) current.push_back({a, b});
        }
    }

    std::vector<Contact> events;
    auto same = [](const TriggerContact& x, const TriggerContact& y) {
        return x.capsule == y.capsule && x.trigger == y.trigger;
    };
    for (auto& c : current) {
        const bool known = std::any_of(contacts_.begin(), contacts_.end(), [&](auto& k) { return same(k, c); });
        events.push_back({c, known ? &Component::OnTriggerStay : &Component::OnTriggerEnter});
    }
    for (auto& k : contacts_) {
        const bool still = std::any_of(current.begin(), current.end(), [&](auto& c) { return same(k, c); });
        if (!still) events.push_back({k, &Component::OnTriggerExit});
    }
    contacts_ = std::move(current);

    // Hooks may switch colliders off; each event is checked as it is sent.
    for (auto& e : events) {
        Collider& capsule = *e.pair.capsule;
        Collider& trigger = *e.pair.trigger;
        const bool bothLive = capsule.IsLive() && trigger.IsLive();
        if (!bothLive) continue;
        auto send = [&](GameObject& receiver, Collider& other) {
            for (std::size_t i = 0; i < receiver.Components().size(); ++i) {
                Component& c = *receiver.Components()[i];
                if (c.IsLive()) (c.*e.send)(other);
            }
        };
        send(trigger.Object(), capsule);
        if (capsule.IsLive() && trigger.IsLive()) send(capsule.Object(), trigger);
    }
}

std::optional<RaycastHit> World::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                         bool hitTriggers) const
{
    const Vec3 dir = direction.Normalized();
    std::optional<RaycastHit> best;
    for (Collider* c : colliders_) {
        if (c->isTrigger && !hitTriggers) continue;
        if ((layerMask & LayerBit(c->Object().layer)) == 0) continue;
        // A capsule is tested as its bounding box.
        auto t = RayBox(origin, dir, maxDistance, c->WorldBounds());
        if (!t || (best && *t >= best->distance)) continue;
        best = RaycastHit{c, origin + dir * *t, *t};
    }
    return best;
}

}  // namespace sl
