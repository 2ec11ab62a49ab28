/*
 * Each frame copies the body's running state to the animator on this same object.
 */
#include "player/WeaponRunAnimation.h"

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "player/playercontroller.h"

namespace sl {

void WeaponRunAnimation::Update()
{
    if (!body) return;
    if (auto* animator = Object().GetComponent<Animator>()) animator->SetBool("run", body->running);
}

}  // namespace sl
