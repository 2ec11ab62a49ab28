#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

struct Bounds {
    Vec3 min;
    Vec3 max;
};

// A collider on the object's layer. Colliders are axis-aligned in world space.
class Collider : public Component {
public:
    Vec3 center;         // offset from the object's position
    bool isTrigger = false;

    virtual Bounds WorldBounds() const = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f, 1.0f, 1.0f};  // scaled by the object's local scale

    Bounds WorldBounds() const override;
};

// The character's upright capsule: it raises trigger contacts with box triggers.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    Bounds WorldBounds() const override;
    // The lowest and highest centres of the capsule's spheres, in world space.
    Vec3 Bottom() const;
    Vec3 Top() const;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    float distance = 0.0f;
};

// Every layer; a mask has bit n set for layer n.
constexpr unsigned AllLayers = ~0u;
constexpr unsigned LayerBit(int layer) { return 1u << layer; }

}  // namespace sl
