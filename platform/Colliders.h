#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Math.h"

namespace sl {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min;
    Vec3 max;
};

// A collision shape on the object's layer, placed with its object. Triggers
// stop nothing; they report contacts with capsules and rigid bodies.
class Collider : public Component {
public:
    Vec3 center;  // offset from the object's origin, in the object's frame
    bool isTrigger = false;

    // The world-space box that holds the whole shape.
    virtual Bounds WorldBounds() const = 0;
};

// A box turned and scaled with its object.
class BoxCollider : public Collider {
public:
    Vec3 size{1.0f, 1.0f, 1.0f};  // in the object's frame, so scaled by its scale

    Bounds WorldBounds() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the object's largest scale

    Bounds WorldBounds() const override;
};

// An upright capsule: it stays upright however its object turns, and its
// centre is offset from the object's position without turning or scaling.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, the caps included

    Bounds WorldBounds() const override;
    // The lowest and highest centres of the capsule's spheres, in world space.
    Vec3 Bottom() const;
    Vec3 Top() const;
    Vec3 WorldCenter() const;
};

// Level geometry: triangles in the object's frame. It never moves with the
// physics; moving its object moves it.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three a triangle

    Bounds WorldBounds() const override;
};

// Which sides a character's move touched something on.
enum CollisionFlags : unsigned {
    CollidedNone = 0,
    CollidedSides = 1,
    CollidedAbove = 2,
    CollidedBelow = 4,
};

// The character's capsule: it moves only when told to, sliding along what it
// meets, climbing steps up to `stepOffset` and slopes up to `slopeLimit`.
class CharacterController : public CapsuleCollider {
public:
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees from level ground
    float skinWidth = 0.02f;   // the gap kept from what it touches

    // Moves by `displacement` (world units) now; returns what was touched.
    unsigned Move(Vec3 displacement);
    // Standing on walkable ground after the last move.
    bool IsGrounded() const { return grounded_; }
    // What the last move achieved, per second of frame time.
    Vec3 Velocity() const { return velocity_; }
    unsigned Flags() const { return flags_; }
    // Forgets the motion, as after a teleport.
    void ResetMotion();

private:
    bool grounded_ = false;
    Vec3 velocity_;
    unsigned flags_ = CollidedNone;
};

// Makes the colliders on its object move under gravity and collisions.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float bounciness = 0.0f;  // 0 stops dead, 1 bounces back at full speed
    float friction = 0.5f;
    float drag = 0.0f;  // share of the velocity lost per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved by its object only, pushing others

    Vec3 Velocity() const { return motion.velocity; }
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const { return motion.angularVelocity; }  // radians per second
    void SetAngularVelocity(Vec3 velocity);
    void AddImpulse(Vec3 impulse);  // a change of momentum, now
    bool IsSleeping() const { return motion.sleeping; }

    // Shared with the physics world: it writes the motion back after each
    // step and takes up what the game set since.
    struct Motion {
        Vec3 velocity;
        Vec3 angularVelocity;
        bool sleeping = false;
        bool changed = false;
    } motion;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

}  // namespace sl
