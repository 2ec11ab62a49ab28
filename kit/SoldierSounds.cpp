/*
 * Answers fight events with sounds: each handler loads its clip by path and plays it once, or does
 * nothing when its source is not set.
 */
#include "kit/SoldierSounds.h"

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "kit/SoundPaths.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sl {

namespace {

// The soldiers carry rifles.
constexpr WeaponKind kSoldierWeapon = WeaponKind::Rifle;

}  // namespace

void SoldierSounds::OnShot()
{
    if (gun) gun->PlayOneShot(GetWorld().GetResources().LoadSound(sounds::Gunshot(kSoldierWeapon)));
}

void SoldierSounds::OnPlayerHit()
{
    if (!playerHurt) return;
    const int variant = GetWorld().GetCosmeticRandom().Range(1, sounds::kHits + 1);
    playerHurt->PlayOneShot(GetWorld().GetResources().LoadSound(sounds::Hit(variant)));
}

void BlastSounds::OnExplosion(Vec3 where)
{
    if (!source) return;
    // The one source serves every blast, so it is moved before playing; otherwise this one would
    // start from the previous blast's place.
    source->Object().SetPosition(where);
    source->PlayOneShot(GetWorld().GetResources().LoadSound(sounds::Explosion));
}

}  // namespace sl
