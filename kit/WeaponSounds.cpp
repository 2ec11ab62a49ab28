#include "kit/WeaponSounds.h"

#include "platform/Audio.h"
#include "platform/ShooterKit.h"
#include "platform/SoundPaths.h"
#include "platform/WeaponTable.h"
#include "platform/World.h"

namespace sl {

void WeaponSounds::OnShot(Vec3)
{
    if (!weapons || !source) return;
    const WeaponInfo* weapon = FindWeapon(weapons->currentWeapon);
    if (!weapon) return;
    source->PlayOneShot(GetWorld().GetResources().LoadSound(sounds::Gunshot(weapon->kind)));
}

}  // namespace sl
