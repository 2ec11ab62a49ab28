#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Colliders.h"

namespace sl {

// A trigger and a capsule or rigid-body collider that overlap it.
struct TriggerPair {
    Collider* trigger = nullptr;
    Collider* other = nullptr;
    friend bool operator==(const TriggerPair&, const TriggerPair&) = default;
};

struct CharacterMove {
    Vec3 position;  // where the object's origin ends
    bool grounded = false;
    unsigned flags = CollidedNone;
};

// The collision world behind World: it holds the live colliders and answers
// the queries. Colliders are placed from their objects when they are added and
// whenever Sync or Step runs; rigid bodies move only in Step.
class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    virtual void Add(Collider& collider) = 0;
    virtual void Remove(Collider& collider) = 0;
    // The object's rigid body came or went: its colliders are made again.
    virtual void RebuildBodies(GameObject& object) = 0;

    // The object, which has colliders, or one of its ancestors moved (told once between syncs).
    virtual void Moved(GameObject& object) = 0;
    // Places every collider where its object now is.
    virtual void Sync() = 0;
    // Syncs (taking up changed shapes), advances the rigid bodies by `seconds` (none at 0) and writes
    // their places back to their objects.
    virtual void Step(float seconds) = 0;
    virtual void SetGravity(Vec3 gravity) = 0;

    // Triggers and what overlaps them now, triggers in the order they were added.
    virtual std::vector<TriggerPair> TriggerOverlaps() = 0;
    virtual std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                              bool hitTriggers) = 0;
    virtual std::vector<Collider*> OverlapSphere(Vec3 center, float radius, unsigned layerMask, bool hitTriggers) = 0;
    // Collide-and-slide of a character's capsule; the caller places the object.
    virtual CharacterMove MoveCharacter(CharacterController& character, Vec3 displacement) = 0;
};

// The back end the game runs on, headless and windowed alike.
std::unique_ptr<PhysicsWorld> MakePhysicsWorld();

}  // namespace sl
