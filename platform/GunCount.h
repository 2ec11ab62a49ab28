#pragma once

namespace sl {

// Weapons 1 to 12 are the guns: the shop, the roster and the weapon models all count them.
inline constexpr int kGunCount = 12;

}  // namespace sl
