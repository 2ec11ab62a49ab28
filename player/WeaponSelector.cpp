/*
 * Runs weapon switching as a countdown. Update starts it from a button press, locks the body's
 * movement while it lasts, and calls Show when what is visible disagrees with hideweapons or
 * current.
 */
#include "player/WeaponSelector.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/InputActions.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "player/playercontroller.h"

namespace sl {

void WeaponSelector::Start() { Show(); }

void WeaponSelector::Show()
{
    if (!weapons) return;
    weapons->SetActive(!hideweapons);
    for (std::size_t i = 0; i < weapons->ChildCount(); ++i)
        weapons->Child(i)->SetActive(static_cast<int>(i) == current);
}

void WeaponSelector::Update()
{
    switchLeft_ = std::max(0.0f, switchLeft_ - GetWorld().DeltaTime());
    const InputActions* input = GetServices().input;
    const bool onLadder = body && body->climbladder;
    const int count = weapons ? static_cast<int>(weapons->ChildCount()) : 0;
    if (input && !onLadder && count > 1 && !Switching()) {
        int step = 0;
        if (input->GetButtonDown(action::NextWeapon)) step = 1;
        if (input->GetButtonDown(action::PreviousWeapon)) step = -1;
        if (step != 0) {
            // Adding count keeps the remainder from going negative: from 0 of 3, a step back gives
            // 2.
            current = (current + step + count) % count;
            switchLeft_ = switchTime;
        }
    }
    if (body) body->respondstoInput = !Switching();
    if (weapons && weapons->ActiveSelf() == hideweapons) Show();
    // After a switch the new child is still inactive, which is what triggers Show here.
    if (weapons && count > 0 && !weapons->Child(std::min(current, count - 1))->ActiveSelf()) Show();
}

}  // namespace sl
