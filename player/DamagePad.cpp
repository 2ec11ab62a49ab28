/*
 * Hurts on entry, then by a game-time clock shared by all bodies on the pad, so each entry
 * restarts the wait.
 */
#include "player/DamagePad.h"

#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

void DamagePad::OnTriggerEnter(Collider& other)
{
    other.Object().SendMessage("Damage", damage);
    nextHurt_ = GetWorld().Time() + interval;
}

void DamagePad::OnTriggerStay(Collider& other)
{
    if (GetWorld().Time() < nextHurt_) return;
    other.Object().SendMessage("Damage", damage);
    nextHurt_ = GetWorld().Time() + interval;
}

}  // namespace sl
