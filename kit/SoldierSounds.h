#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class SoundSource;

// A soldier's fight heard: its shots from where it stands (`gun` rides on the
// soldier), and each of its hits on the player as the player's hurt cry.
class SoldierSounds : public Component {
public:
    SoundSource* gun = nullptr;
    SoundSource* playerHurt = nullptr;

    // Bound to the soldier's events.
    void OnShot();
    void OnPlayerHit();
};

// Grenades going off, heard where they lie: the source moves to each blast.
class BlastSounds : public Component {
public:
    SoundSource* source = nullptr;

    // Bound to the squad's explosions.
    void OnExplosion(Vec3 where);
};

}  // namespace sl
