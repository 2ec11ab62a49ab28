/*
 * Keeps track of the weapon in hand and swaps the objects that show it. Both Select and SelectNext
 * go through Slot, so an index outside the list reads as no weapon instead of reaching past it.
 */
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"

namespace sl {

Vec3 WeaponSlot::Direction() const { return Object().Forward(); }

WeaponSlot* WeaponRoster::Slot(int index) const
{
    if (index < 0 || index >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(index)];
}

bool WeaponRoster::Select(int weapon)
{
    WeaponSlot* next = Slot(weapon);
    // A refused weapon still answers true when it is already the current number.
    if (!next || !next->owned) return weapon == currentWeapon;
    if (WeaponSlot* held = Current(); held && held != next) held->Object().SetActive(false);
    next->Object().SetActive(true);
    // A reload in progress belongs to the weapon put away.
    if (weapon != currentWeapon) OnWeaponChanged();
    currentWeapon = weapon;
    return true;
}

void WeaponRoster::SelectNext(int step)
{
    int weapon = currentWeapon;
    for (int tried = 0; tried < kGunCount; ++tried) {
        // Wraps within 1..kGunCount and so passes over slot 0: from gun 1 a step of -1 gives
        // kGunCount, and from kGunCount a step of 1 gives 1.
        weapon = (weapon - 1 + step + kGunCount) % kGunCount + 1;
        if (WeaponSlot* slot = Slot(weapon); slot && slot->owned) {
            Select(weapon);
            return;
        }
    }
}

void WeaponRoster::Start()
{
    currentWeapon = firstWeapon;
    // Only the weapon in hand is out.
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i]) weapons[i]->Object().SetActive(static_cast<int>(i) == currentWeapon);
}

}  // namespace sl
