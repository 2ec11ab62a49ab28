#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class SoundSource;
class WeaponRoster;

// The player's weapons heard: every shot sounds as the kind of weapon in hand
// (pistol, shotgun, submachine gun, rifle, sniper rifle), as a one-shot so a
// fast weapon's shots overlap; a shot that lands on a soldier adds one hit
// however many pellets struck; reloads and empty clicks sound too.
class WeaponSounds : public Component {
public:
    const WeaponRoster* weapons = nullptr;
    SoundSource* source = nullptr;

    // Bound to the roster's events.
    void OnShot(Vec3 from);
    void OnHit() { hitLanded_ = true; }
    void OnReload();
    void OnEmpty();

private:
    bool hitLanded_ = false;  // by a pellet of the shot being fired
};

}  // namespace sl
