/*
 * Keeps a soldier's health and walks it round its patrol route. Damage that empties the hit points
 * marks it dead, tells the onDeath listeners and then plays the death; from then on both further
 * damage and patrolling stop at the dead_ check.
 */
#include <cmath>

#include "platform/Animation.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl {

namespace {
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979f;
}

void EnemySoldier::ApplyDamage(float damage)
{
    if (dead_) return;
    hitPoints -= damage;
    if (hitPoints > 0.0f) return;
    // Set before onDeath is raised, so a listener that deals damage again returns at the top and
    // the death is counted once.
    dead_ = true;
    // Counting first: the kill counter must see the death before the body changes.
    onDeath.Raise();
    PlayDeath();
}

void EnemySoldier::PlayDeath()
{
    deathPlayed_ = true;
    GameObject* body = Object().Child(0);
    if (!body) return;
    // The corpse stops taking shots; the ragdoll is the front end's business.
    for (Collider* part : body->GetComponentsInChildren<Collider>(true)) part->SetEnabled(false);
    if (auto* animation = body->GetComponent<Animation>()) animation->Play("Death");
}

void EnemySoldier::Update()
{
    if (dead_ || !patrolRoute || !walksRoute) return;
    const std::size_t count = patrolRoute->ChildCount();
    if (count == 0) return;
    // A newly assigned route starts from its first child; the old index might not exist there.
    if (walkedRoute_ != patrolRoute) {
        walkedRoute_ = patrolRoute;
        nextWaypoint_ = 0;
    }
    GameObject& self = Object();
    const Vec3 here = self.Position();
    const Vec3 target = patrolRoute->Child(static_cast<std::size_t>(nextWaypoint_))->Position();
    const Vec3 toTarget = target - here;
    const float distance = toTarget.Length();
    const float stride = walkSpeed * GetWorld().DeltaTime();
    // Snapping to the waypoint avoids overshooting it, and catches a distance of 0 before the
    // division below.
    if (distance <= stride) {
        self.SetPosition(target);
        nextWaypoint_ = (nextWaypoint_ + 1) % static_cast<int>(count);
        return;
    }
    self.SetPosition(here + toTarget * (stride / distance));
    Vec3 angles = self.transform.LocalEulerAngles();
    // Yaw 0 faces +z, so x comes first: a target straight along +x gives 90 degrees.
    angles.y = std::atan2(toTarget.x, toTarget.z) * kRadiansToDegrees;
    self.transform.SetLocalEulerAngles(angles);
}

}  // namespace sl
