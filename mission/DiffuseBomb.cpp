/*
 * Switches on the defused notice in the defuse panel; ObjectiveZone does the filling.
 */
#include "mission/DiffuseBomb.h"

#include "platform/GameObject.h"

namespace sl {

void DiffuseBomb::ShowDoneNotice(GameObject& panel)
{
    if (GameObject* defused = panel.FindChild("Defused")) defused->SetActive(true);
}

}  // namespace sl
