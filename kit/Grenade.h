#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class World;

struct Explosion {
    Vec3 centre;
    float radius = 5.0f;
    float damage = 150.0f;  // at the centre, falling off to 0 at the radius
    Vec3 throwerPosition;
    bool byPlayer = true;
};

// A grenade going off: every living soldier whose nearest body part lies within the
// radius, with nothing solid between, takes the damage there, marked as an explosion; a
// soldier's grenade hurts the player instead. Soldiers hear it.
void ExplodeGrenade(World& world, const Explosion& explosion);

// A thrown grenade: a small ball that flies, bounces and rolls as a rigid body, warns the
// soldiers near it while its fuse burns, then goes off where it lies.
class ThrownGrenade : public Component {
public:
    static constexpr float kFuse = 2.5f;
    static constexpr float kRadius = 0.12f;
    static constexpr float kThrowSpeed = 12.0f;
    static constexpr float kLift = 4.0f;  // upward speed added to the throw, for the arc
    // Down once it has slowed to a roll, or at the latest with this much fuse left.
    static constexpr float kLandedSpeed = 3.0f;
    static constexpr float kLandedByFuse = 1.0f;

    Vec3 throwerPosition;
    bool byPlayer = true;

    float FuseLeft() const { return fuse_; }

protected:
    void Update() override;

private:
    void SayLanded(Vec3 here);

    float fuse_ = kFuse;
    bool landed_ = false;
};

// Throws a grenade from `from` along `aim` (the thrower's pointing direction).
ThrownGrenade& ThrowGrenade(World& world, Vec3 from, Vec3 aim, Vec3 thrower, bool byPlayer);

}  // namespace sl
