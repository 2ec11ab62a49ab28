#include "platform/Transform.h"

#include <cstring>

#include "platform/GameObject.h"
#include "engine/Engine.h"

namespace sl {

namespace {
bool IsIdentity(Quat q) { return q == Quat{}; }

// The very same bits: setting such a value again changes nothing, not even the sign of a zero.
template <class T>
bool Same(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const Transform* Transform::ParentTransform() const
{
    GameObject* parent = object_->Parent();
    return parent ? &parent->transform : nullptr;
}

void Transform::Changed()
{
    EngineOf(object_->GetWorld()).NoteTransformChanged();
    MarkDirty();
}

void Transform::MarkDirty()
{
    if (dirty_) return;
    dirty_ = true;
    inverseDirty_ = true;
    // A clean transform is one the collision world has seen, so this is the first move since.
    if (colliders_ > 0 && !moveNoted_) {
        moveNoted_ = true;
        EngineOf(object_->GetWorld()).Physics().Moved(*object_);
    }
    for (auto& child : object_->Children()) child->transform.MarkDirty();
}

void Transform::Refresh() const
{
    if (!dirty_) return;
    const Mat4 local = Mat4::Trs(localPosition_, localRotation_, localScale_);
    if (const Transform* parent = ParentTransform()) {
        localToWorld_ = parent->LocalToWorld() * local;
        rotation_ = parent->Rotation() * localRotation_;
    } else {
        localToWorld_ = local;
        rotation_ = localRotation_;
    }
    dirty_ = false;
    inverseDirty_ = true;
}

// A value set again as it is leaves the transform clean: nothing below it is worked out
// again and the collision world is not told of a move.
void Transform::SetLocalPosition(Vec3 position)
{
    if (Same(position, localPosition_)) return;
    localPosition_ = position;
    Changed();
}

void Transform::SetLocalRotation(Quat rotation)
{
    hasEulerHint_ = false;
    if (Same(rotation, localRotation_)) return;
    localRotation_ = rotation;
    Changed();
}

Vec3 Transform::LocalEulerAngles() const { return hasEulerHint_ ? eulerHint_ : localRotation_.EulerAngles(); }

void Transform::SetLocalEulerAngles(Vec3 degrees)
{
    if (hasEulerHint_ && Same(degrees, eulerHint_)) return;
    localRotation_ = Quat::Euler(degrees);
    eulerHint_ = degrees;
    hasEulerHint_ = true;
    Changed();
}

void Transform::SetLocalScale(Vec3 scale)
{
    if (Same(scale, localScale_)) return;
    localScale_ = scale;
    Changed();
}

void Transform::SetPosition(Vec3 position)
{
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const
{
    Refresh();
    return rotation_;
}

void Transform::SetRotation(Quat rotation)
{
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? (parent->Rotation().Inverse() * rotation).Normalized() : rotation);
}

// Under an unturned parent the world angles are the local ones, given back as set.
Vec3 Transform::EulerAngles() const
{
    const Transform* parent = ParentTransform();
    if (!parent || IsIdentity(parent->Rotation())) return LocalEulerAngles();
    return Rotation().EulerAngles();
}

void Transform::SetEulerAngles(Vec3 degrees)
{
    const Transform* parent = ParentTransform();
    if (!parent || IsIdentity(parent->Rotation())) return SetLocalEulerAngles(degrees);
    SetRotation(Quat::Euler(degrees));
}

Vec3 Transform::LossyScale() const
{
    const Transform* parent = ParentTransform();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

const Mat4& Transform::LocalToWorld() const
{
    Refresh();
    return localToWorld_;
}

const Mat4& Transform::WorldToLocal() const
{
    Refresh();
    if (inverseDirty_) {
        worldToLocal_ = localToWorld_.AffineInverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

}  // namespace sl
