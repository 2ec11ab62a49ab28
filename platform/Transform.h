#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace sl {

class GameObject;

// Where an object is: a local position, rotation and scale relative to its
// parent; world = parent's world x local. World values are cached and worked
// out again only after the object or one of its ancestors changed.
class Transform {
public:
    explicit Transform(GameObject& object) : object_(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // --- relative to the parent -------------------------------------------
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation);
    // Degrees; the angles last set are given back as set, so a yaw can be
    // accumulated past 360 without jumping.
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);

    // --- in the world -----------------------------------------------------
    Vec3 Position() const { return LocalToWorld().Translation(); }
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    // The scale along the object's own axes, ignoring any shear from turned, scaled parents.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3{0.0f, 0.0f, 1.0f}; }
    Vec3 Right() const { return Rotation() * Vec3{1.0f, 0.0f, 0.0f}; }
    Vec3 Up() const { return Rotation() * Vec3{0.0f, 1.0f, 0.0f}; }

    const Mat4& LocalToWorld() const;
    const Mat4& WorldToLocal() const;

    // Points carry position, rotation and scale; vectors rotation and scale;
    // directions rotation only.
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }
    Vec3 TransformVector(Vec3 local) const { return LocalToWorld().MultiplyVector(local); }
    Vec3 InverseTransformVector(Vec3 world) const { return WorldToLocal().MultiplyVector(world); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    // Turns by `turn` after the current rotation, that is about the object's own axes.
    void Rotate(Quat turn) { SetLocalRotation((localRotation_ * turn).Normalized()); }

    // The collision world counts the colliders on this object; while there are any, the first
    // move of the object (its own or an ancestor's) after the world last caught up is reported
    // to it once, so it re-places only what moved.
    void CountColliders(int change) { colliders_ = static_cast<std::uint16_t>(colliders_ + change); }
    void MoveTaken() { moveNoted_ = false; }

    Vec2 anchoredPosition;  // layout position of user-interface elements; no part of the 3D transform

private:
    friend class GameObject;

    void Changed();
    void MarkDirty();
    void Refresh() const;
    const Transform* ParentTransform() const;

    GameObject* object_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    Vec3 eulerHint_;
    bool hasEulerHint_ = false;
    std::uint16_t colliders_ = 0;
    bool moveNoted_ = false;

    // Dirty means every descendant is dirty too, so marking stops at the first dirty one.
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable Mat4 localToWorld_;
    mutable Mat4 worldToLocal_;
    mutable Quat rotation_;
};

}  // namespace sl
