#include "kit/WeaponSounds.h"

#include "platform/Audio.h"
#include "platform/ShooterKit.h"
#include "platform/SoundPaths.h"
#include "platform/WeaponTable.h"
#include "platform/World.h"

namespace sl {

void WeaponSounds::OnShot(Vec3)
{
    // The roster raises the pellets' hits before the shot itself.
    const bool hit = hitLanded_;
    hitLanded_ = false;
    if (!weapons || !source) return;
    const WeaponInfo* weapon = FindWeapon(weapons->currentWeapon);
    if (!weapon) return;
    Resources& resources = GetWorld().GetResources();
    source->PlayOneShot(resources.LoadSound(sounds::Gunshot(weapon->kind)));
    if (!hit) return;
    const int variant = GetWorld().GetCosmeticRandom().Range(1, sounds::kHits + 1);
    source->PlayOneShot(resources.LoadSound(sounds::Hit(variant)));
}

void WeaponSounds::OnReload()
{
    if (source) source->PlayOneShot(GetWorld().GetResources().LoadSound(sounds::Reload));
}

void WeaponSounds::OnEmpty()
{
    if (source) source->PlayOneShot(GetWorld().GetResources().LoadSound(sounds::Empty));
}

}  // namespace sl
