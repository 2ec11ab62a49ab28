/*
 * Connects colliders, characters and rigid bodies to the collision world behind the engine. Shapes
 * report world boxes from their object's transform, and queries and character moves first bring
 * the collision world up to date through SyncPhysics. RunPhysics steps the simulation, compares
 * the trigger overlaps with those of the previous step and sends enter, stay and exit hooks to
 * both objects. The previous overlaps are kept in contacts_, and a pair of epoch counters tells
 * whether transforms have changed since the last sync.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "engine/Engine.h"

namespace sl {

namespace {

// The world box around a box of half extents `half` at `center` in the object's frame.
Bounds OrientedBounds(const Transform& t, Vec3 center, Vec3 half)
{
    const Vec3 middle = t.TransformPoint(center);
    const Vec3 ax = t.TransformVector({half.x, 0, 0});
    const Vec3 ay = t.TransformVector({0, half.y, 0});
    const Vec3 az = t.TransformVector({0, 0, half.z});
    // Summing the absolute parts of the three half axes gives the farthest corner in each
    // direction without visiting all eight. A square of half size 1 turned by 45 degrees reaches
    // 0.707 + 0.707 = 1.414.
    const Vec3 reach{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                     std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                     std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return {middle - reach, middle + reach};
}

float LargestScale(const Transform& t)
{
    // A sphere stays a sphere under uneven scale and takes the largest one, so scale (1, -3, 2)
    // multiplies the radius by 3.
    const Vec3 s = t.LossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace

// --- shapes -----------------------------------------------------------------

Bounds BoxCollider::WorldBounds() const { return OrientedBounds(Object().transform, center, size * 0.5f); }

Bounds SphereCollider::WorldBounds() const
{
    const Vec3 middle = Object().transform.TransformPoint(center);
    const float r = radius * LargestScale(Object().transform);
    return {middle - Vec3{r, r, r}, middle + Vec3{r, r, r}};
}

// Only the object's position counts here; its rotation and scale are ignored, so the capsule stays
// upright and keeps its size.
Vec3 CapsuleCollider::WorldCenter() const { return Object().Position() + center; }

Vec3 CapsuleCollider::Bottom() const
{
    const Vec3 middle = WorldCenter();
    // This is the centre of the lower end sphere, not the lowest point. With height 2 and radius
    // 0.5 it lies 0.5 below the middle. When the height is less than twice the radius, both ends
    // meet in the middle and the shape is a sphere.
    return {middle.x, middle.y - std::max(0.0f, height * 0.5f - radius), middle.z};
}

Vec3 CapsuleCollider::Top() const
{
    const Vec3 middle = WorldCenter();
    return {middle.x, middle.y + std::max(0.0f, height * 0.5f - radius), middle.z};
}

Bounds CapsuleCollider::WorldBounds() const
{
    const Vec3 r{radius, radius, radius};
    return {Bottom() - r, Top() + r};
}

Bounds MeshCollider::WorldBounds() const
{
    // Without vertices the inverted start box below would be returned as it is, so a single point
    // at the object takes its place.
    if (vertices.empty()) return {Object().Position(), Object().Position()};
    constexpr float big = std::numeric_limits<float>::max();
    Bounds b{{big, big, big}, {-big, -big, -big}};
    for (Vec3 v : vertices) {
        const Vec3 p = Object().transform.TransformPoint(v);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

// --- the character ------------------------------------------------------------

unsigned CharacterController::Move(Vec3 displacement)
{
    GameObject& o = Object();
    const Vec3 before = o.Position();
    if (!IsLive()) {
        // Not in the collision world: nothing to meet.
        o.SetPosition(before + displacement);
        grounded_ = false;
        flags_ = CollidedNone;
    } else {
        Engine& world = EngineOf(GetWorld());
        // Objects moved since the last sync must be in their new places before the character is
        // tested against them.
        world.SyncPhysics();
        const CharacterMove move = world.Physics().MoveCharacter(*this, displacement);
        o.SetPosition(move.position);
        grounded_ = move.grounded;
        flags_ = move.flags;
    }
    const float dt = GetWorld().DeltaTime();
    // The velocity comes from the distance really covered, so a character stopped by a wall has
    // none in that direction however large the displacement. It covers this one call, and a frame
    // time of zero gives zero.
    velocity_ = dt > 0.0f ? (o.Position() - before) * (1.0f / dt) : Vec3{};
    return flags_;
}

void CharacterController::ResetMotion()
{
    velocity_ = {};
    grounded_ = false;
    flags_ = CollidedNone;
}

// --- rigid bodies -------------------------------------------------------------

void Rigidbody::SetVelocity(Vec3 velocity)
{
    motion.velocity = velocity;
    motion.changed = true;
    // A sleeping body has to wake up, or the new velocity would sit unused.
    motion.sleeping = false;
}

void Rigidbody::SetAngularVelocity(Vec3 velocity)
{
    motion.angularVelocity = velocity;
    motion.changed = true;
    motion.sleeping = false;
}

void Rigidbody::AddImpulse(Vec3 impulse)
{
    // The check also guards the division below. An impulse of 10 on a mass of 2 adds 5 to the
    // velocity.
    if (mass <= 0.0f || isKinematic) return;
    SetVelocity(motion.velocity + impulse * (1.0f / mass));
}

// --- the world's collision part ------------------------------------------------

void Engine::SyncPhysics() const
{
    // Several queries in a row cost one sync as long as no transform changes in between.
    if (syncedEpoch_ == transformEpoch_) return;
    physics_->Sync();
    syncedEpoch_ = transformEpoch_;
}

void Engine::RunPhysics()
{
    struct Event {
        TriggerPair pair;
        void (Component::*send)(Collider&);
    };
    physics_->Step(deltaTime_);
    // The step's own results count as synced, so the next query does not sync again just because
    // bodies moved.
    syncedEpoch_ = transformEpoch_;
    std::vector<TriggerPair> current = physics_->TriggerOverlaps();

    std::vector<Event> events;
    for (auto& c : current) {
        // A pair that was already touching after the last step is a stay, a new one is an enter,
        // and the loop below finds those that have ended.
        const bool known = std::find(contacts_.begin(), contacts_.end(), c) != contacts_.end();
        events.push_back({c, known ? &Component::OnTriggerStay : &Component::OnTriggerEnter});
    }
    for (auto& k : contacts_)
        if (std::find(current.begin(), current.end(), k) == current.end())
            events.push_back({k, &Component::OnTriggerExit});
    // The new list is stored before any hook runs, so the comparison is finished whatever the
    // hooks do.
    contacts_ = std::move(current);

    // Hooks may switch colliders off; each event is checked as it is sent.
    for (auto& e : events) {
        Collider& other = *e.pair.other;
        Collider& trigger = *e.pair.trigger;
        // This drops exits as well, so a collider that was switched off while touching gets no
        // exit from here, and neither does its partner.
        if (!other.IsLive() || !trigger.IsLive()) continue;
        auto send = [&](GameObject& receiver, Collider& about) {
            // The receiver's list is read afresh on each turn, because a hook may attach
            // components and move the storage.
            for (std::size_t i = 0; i < receiver.Components().size(); ++i) {
                Component& c = *receiver.Components()[i];
                if (c.IsLive()) (c.*e.send)(about);
            }
        };
        send(trigger.Object(), other);
        // The first round of hooks may have switched off either collider, in which case the other
        // side is not told.
        if (other.IsLive() && trigger.IsLive()) send(other.Object(), trigger);
    }
}

std::optional<RaycastHit> Engine::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                          bool hitTriggers) const
{
    // Without this a ray cast after an object has moved could still meet it at its old place.
    SyncPhysics();
    return physics_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Engine::OverlapSphere(Vec3 center, float radius, unsigned layerMask, bool hitTriggers) const
{
    SyncPhysics();
    return physics_->OverlapSphere(center, radius, layerMask, hitTriggers);
}

}  // namespace sl
