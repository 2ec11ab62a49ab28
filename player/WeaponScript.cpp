/*
 * Without a body or an animator on this object, the "run" flag is left untouched.
 */
#include "player/WeaponScript.h"

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "player/playercontroller.h"

namespace sl {

void WeaponScript::Update()
{
    if (!body) return;
    if (auto* animator = Object().GetComponent<Animator>()) animator->SetBool("run", body->running);
}

}  // namespace sl
