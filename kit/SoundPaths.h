#pragma once

#include <string>

#include "platform/Ballistics.h"

namespace sl {

// Resource paths of the sounds that ship with the game beyond those the scenes
// name themselves: what the kit, the player and the front end play.
namespace sounds {

inline constexpr char Reload[] = "Sounds/Weapons/Reload";
inline constexpr char Empty[] = "Sounds/Weapons/Empty";
inline constexpr char Explosion[] = "Sounds/GamePlay/_Explosion";
inline constexpr char Click[] = "Sounds/UI/Click";
inline constexpr char Purchase[] = "Sounds/UI/Purchase";
inline constexpr char MenuMusic[] = "Sounds/Music/Menu";
inline constexpr char MissionMusic[] = "Sounds/Music/Mission";

// Variants to pick from at random, numbered from 1.
inline constexpr int kFootsteps = 4;
inline constexpr int kHits = 3;

// "Sounds/Weapons/" + the kind: "Pistol", "Shotgun", "SubmachineGun", "Rifle", "SniperRifle".
std::string Gunshot(WeaponKind kind);
// "Sounds/Player/Footstep" + n, n in 1..kFootsteps.
std::string Footstep(int n);
// "Sounds/Player/Hit" + n, n in 1..kHits.
std::string Hit(int n);

}  // namespace sounds
}  // namespace sl
