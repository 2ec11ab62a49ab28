/*
 * Enables the linked trigger when any collider enters; a null link does nothing.
 */
#include "player/EdgeClimbTriggerActivate.h"

#include "platform/Colliders.h"

namespace sl {

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider&)
{
    if (triggerToActivate) triggerToActivate->SetEnabled(true);
}

}  // namespace sl
