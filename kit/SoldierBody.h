#pragma once

#include <array>

#include "platform/Math.h"
#include "platform/ShooterKit.h"

namespace sl {

// A soldier's hit boxes, relative to its feet: the one place the drawn body follows.
struct BodyZone {
    const char* name;  // the part's object name under the soldier's body
    HitZone zone;
    Vec3 center;
    Vec3 size;
    float damageMultiplier;  // for the player's hits
};

inline constexpr std::array<BodyZone, 3> kSoldierBody{{
    {"Head", HitZone::Head, {0.0f, 1.65f, 0.0f}, {0.3f, 0.3f, 0.3f}, 2.5f},
    {"Torso", HitZone::Torso, {0.0f, 1.15f, 0.0f}, {0.6f, 0.7f, 0.35f}, 1.0f},
    {"Legs", HitZone::Legs, {0.0f, 0.45f, 0.0f}, {0.5f, 0.9f, 0.3f}, 0.7f},
}};

// Where a soldier's eyes and a standing player's chest are, above the feet.
inline constexpr float kEyeHeight = 1.6f;
inline constexpr float kChestHeight = 1.2f;

}  // namespace sl
