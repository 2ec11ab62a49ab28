#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class SoundSource;
class WeaponRoster;

// The player's shots heard: every shot sounds as the kind of weapon in hand
// (pistol, shotgun, submachine gun, rifle, sniper rifle), as a one-shot so a
// fast weapon's shots overlap.
class WeaponSounds : public Component {
public:
    const WeaponRoster* weapons = nullptr;
    SoundSource* source = nullptr;

    // Bound to the roster's shot event.
    void OnShot(Vec3 from);
};

}  // namespace sl
