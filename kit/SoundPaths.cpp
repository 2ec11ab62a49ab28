/*
 * Builds resource paths from a weapon kind or a variant number; the number is not checked, so
 * callers keep it within the header's range.
 */
#include "kit/SoundPaths.h"

namespace sl::sounds {

std::string Gunshot(WeaponKind kind)
{
    switch (kind) {
    case WeaponKind::Pistol: return "Sounds/Weapons/Pistol";
    case WeaponKind::Shotgun: return "Sounds/Weapons/Shotgun";
    case WeaponKind::SubmachineGun: return "Sounds/Weapons/SubmachineGun";
    case WeaponKind::Rifle: return "Sounds/Weapons/Rifle";
    case WeaponKind::SniperRifle: return "Sounds/Weapons/SniperRifle";
    }
    // Reached only by a value outside the cases above.
    return "Sounds/Weapons/Rifle";
}

std::string Footstep(int n) { return "Sounds/Player/Footstep" + std::to_string(n); }

std::string Hit(int n) { return "Sounds/Player/Hit" + std::to_string(n); }

}  // namespace sl::sounds
