#include "platform/Transform.h"

#include "platform/GameObject.h"
#include "engine/Engine.h"

namespace sl {

namespace {
bool IsIdentity(Quat q) { return q == Quat{}; }
}  // namespace

const Transform* Transform::ParentTransform() const
{
    GameObject* parent = object_->Parent();
    return parent ? &parent->transform : nullptr;
}

void Transform::Changed()
{
    ++changes_;
    EngineOf(object_->GetWorld()).NoteTransformChanged();
    MarkDirty();
}

void Transform::MarkDirty()
{
    if (dirty_) return;
    dirty_ = true;
    inverseDirty_ = true;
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

void Transform::SetLocalPosition(Vec3 position)
{
    localPosition_ = position;
    Changed();
}

void Transform::SetLocalRotation(Quat rotation)
{
    localRotation_ = rotation;
    hasEulerHint_ = false;
    Changed();
}

Vec3 Transform::LocalEulerAngles() const { return hasEulerHint_ ? eulerHint_ : localRotation_.EulerAngles(); }

void Transform::SetLocalEulerAngles(Vec3 degrees)
{
    localRotation_ = Quat::Euler(degrees);
    eulerHint_ = degrees;
    hasEulerHint_ = true;
    Changed();
}

void Transform::SetLocalScale(Vec3 scale)
{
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
