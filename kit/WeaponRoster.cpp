#include <string>

#include "platform/GameObject.h"
#include "platform/ShooterKit.h"

namespace sl {

Vec3 WeaponSlot::Direction() const
{
    return Object().Forward();
}

WeaponSlot* WeaponRoster::Slot(int index) const
{
    if (index < 0 || index >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(index)];
}

void WeaponRoster::Start()
{
    currentWeapon = firstWeapon;
    // Only the weapon in hand is out.
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i]) weapons[i]->Object().SetActive(static_cast<int>(i) == currentWeapon);
}

void WeaponRoster::Update()
{
    const WeaponSlot* weapon = Current();
    if (!player || !weapon) return;
    // Rewritten only on change: this runs every frame.
    if (weapon->bulletsLeft == shownMagazine_ && weapon->reserveAmmo == shownReserve_) return;
    shownMagazine_ = weapon->bulletsLeft;
    shownReserve_ = weapon->reserveAmmo;
    player->ammoLabel = "Ammo : " + std::to_string(shownMagazine_) + " / " + std::to_string(shownReserve_);
}

}  // namespace sl
