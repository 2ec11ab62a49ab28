#pragma once

#include <algorithm>

namespace sl {

// How a weapon works; the five shop values then scale it.
enum class WeaponKind { Pistol, Shotgun, SubmachineGun, Rifle, SniperRifle };

// How a weapon fires in the level, made from its row of the weapon table.
struct Ballistics {
    float damagePerHit = 0.0f;  // per pellet, within the full-damage range
    float fireInterval = 1.0f;  // seconds between shots
    int magazineSize = 0;
    int reserve = 0;              // rounds carried besides the magazine when the level starts
    float reloadTime = 0.0f;      // seconds
    float range = 0.0f;           // full damage up to here; then falling to a quarter at three times it
    float hipSpread = 0.0f;       // half-angle of the cone, degrees
    float scopedSpread = 0.0f;    // the same while zoomed
    float recoil = 0.0f;          // degrees the muzzle climbs a shot
    float recoilRecovery = 0.0f;  // share of the climb settled back a second (exponential), toward the aim
    float aimZoom = 0.0f;         // how much the view narrows aiming down the sights; 0: the weapon has a scope
    float aimMoveShare = 1.0f;    // of the walking speed, while aiming down the sights or through the scope
    float moveSpeedFactor = 1.0f;
    int pellets = 1;
    bool automatic = false;                // fires while held; otherwise once a press
    bool scoped = false;                   // a sniper rifle: zoomed through its scope, never auto-fired
    WeaponKind kind = WeaponKind::Pistol;  // which gunshot it makes
};

// The share of a hit's damage left at this distance.
inline float RangeFalloff(const Ballistics& b, float distance)
{
    if (distance <= b.range || b.range <= 0.0f) return 1.0f;
    constexpr float kFarShare = 0.25f;
    const float over = std::min(1.0f, (distance - b.range) / (2.0f * b.range));
    return 1.0f - (1.0f - kFarShare) * over;
}

}  // namespace sl
