/*
 * Walks the player each frame from the move input, relative to where the object faces and at the
 * current weapon's pace. A step is probed with a ray before it is taken, and a blocked one is
 * retried along single axes.
 */
#include "kit/PlayerMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl {

namespace {
constexpr float kToRadians = 3.14159265358979f / 180.0f;
// Knee high: a crate stops the walk as a wall does.
constexpr float kProbeHeight = 0.5f;
}  // namespace

void PlayerMotor::Start()
{
    input_ = Object().GetComponent<ShooterInput>();
    weapons_ = Object().GetComponentInChildren<WeaponRoster>();
}

bool PlayerMotor::Blocked(Vec3 from, Vec3 step) const
{
    const float length = step.Length();
    // No step can't be blocked. The slide in Update may try one, which then ends the frame without
    // movement.
    if (length <= 0.0f) return false;
    const unsigned solids = ~(LayerBit(kPlayerLayer) | LayerBit(kEnemyLayer));
    return GetWorld().Raycast(from + Vec3{0.0f, kProbeHeight, 0.0f}, step, length + kRadius, solids).has_value();
}

void PlayerMotor::Update()
{
    if (!input_) return;
    Vec2 move = input_->move;
    const float amount = std::sqrt(move.x * move.x + move.y * move.y);
    if (amount < 0.01f) return;
    // Keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71), while a half-pushed
    // stick stays slow.
    if (amount > 1.0f) move = move * (1.0f / amount);
    const WeaponSlot* weapon = weapons_ ? weapons_->Current() : nullptr;
    const float speed = kSpeed * (weapon ? weapon->ballistics.moveSpeedFactor : 1.0f);
    const float yaw = Object().transform.EulerAngles().y * kToRadians;
    // Yaw 0 faces +z with right at +x; yaw 90 faces +x with right at -z.
    const Vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const Vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
    const Vec3 step = (forward * move.y + right * move.x) * (speed * GetWorld().DeltaTime());

    GameObject& rig = Object().Parent() ? *Object().Parent() : Object();
    const Vec3 here = Object().Position();
    // Straight on, else along whichever axis is free: the walk slides along walls.
    for (const Vec3 tried : {step, Vec3{step.x, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, step.z}}) {
        if (Blocked(here, tried)) continue;
        rig.SetPosition(rig.Position() + tried);
        return;
    }
}

}  // namespace sl
