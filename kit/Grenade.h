#pragma once

#include "platform/Math.h"

namespace sl {

class World;

struct Explosion {
    Vec3 centre;
    float radius = 5.0f;
    float damage = 150.0f;      // at the centre, falling off to 0 at the radius
    Vec3 throwerPosition;
    bool byPlayer = true;
};

// A grenade going off: every living soldier whose nearest body part lies within the
// radius takes the damage there, marked as an explosion.
void ExplodeGrenade(World& world, const Explosion& explosion);

}  // namespace sl
