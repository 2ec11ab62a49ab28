#pragma once

#include "platform/Math.h"

namespace sl {

// Where the proving ground's features stand, for its scenarios and tests.
namespace proving_ground {
inline constexpr Vec3 kStart{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVerticalLadderBottom{10.0f, 0.0f, 6.5f};
inline constexpr float kShedRoof = 4.0f;  // the vertical ladder's roof
inline constexpr Vec3 kSlantedLadderBottom{-10.0f, 0.0f, 4.0f};
inline constexpr float kBarnRoof = 6.0f;  // the slanted ladder's roof
inline constexpr Vec3 kTowerTop{0.0f, 12.0f, -14.0f};
inline constexpr Vec3 kShelter{-10.0f, 0.0f, -10.0f};
inline constexpr float kShelterCeiling = 2.1f;  // underside, above the ground
inline constexpr Vec3 kDamagePad{6.0f, 0.0f, -6.0f};
}  // namespace proving_ground

}  // namespace sl
