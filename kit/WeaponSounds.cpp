/*
 * Turns the roster's events into one-shot sounds on a single source. OnHit only leaves a mark,
 * which the OnShot that follows reads and clears, so the hit event has to come first.
 */
#include "kit/WeaponSounds.h"

#include "kit/SoundPaths.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl {

void WeaponSounds::OnShot(Vec3)
{
    // The roster raises the pellets' hits before the shot itself.
    const bool hit = hitLanded_;
    // Cleared before the early returns, so a hit by a shot that makes no sound here is not carried
    // over to the next gunshot.
    hitLanded_ = false;
    if (!weapons || !source) return;
    // The empty hand and the grenade make no gunshot.
    const int current = weapons->currentWeapon;
    // The kind is read when the event arrives, so the weapon in hand at that moment decides the
    // sound.
    const WeaponSlot* weapon = weapons->Current();
    if (!weapon || current <= 0 || current >= kGrenadeWeapon) return;
    Resources& resources = GetWorld().GetResources();
    source->PlayOneShot(resources.LoadSound(sounds::Gunshot(weapon->ballistics.kind)));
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
