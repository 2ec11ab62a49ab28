#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/Ballistics.h"
#include "platform/ShooterKit.h"

namespace sl {

inline constexpr int kWeaponCount = kGunCount;

enum class WeaponObtained {
    FirstWelcomeReward,   // the welcome screen's first reward
    SecondWelcomeReward,  // and its second
    Purchase,
    RankReward,  // granted by the rank ladder
};

// One row of the weapon table. Specifications are on a scale of 0 to 100.
struct WeaponInfo {
    int number;  // 1..12: "Weapon" + number, "WeaponId", button names, pictures
    std::string_view title;
    int price;  // gold; 0 = not for sale
    int damage;
    int mobility;
    int range;
    int accuracy;
    int magazine;
    WeaponObtained obtained;
    WeaponKind kind;
};

// All twelve rows, in weapon order.
std::span<const WeaponInfo> Weapons();

// The row of weapon n, or nullptr for any n outside 1..12.
const WeaponInfo* FindWeapon(int number);

// Weapon n's title; empty for any n outside 1..12 (the missions menu shows it so).
std::string_view WeaponTitle(int number);

// Weapon n's price; 0 for any n outside 1..12 (the shop then sells nothing).
int WeaponPrice(int number);

// The one place where the shop's five values become the kit's numbers.
Ballistics WeaponBallistics(const WeaponInfo& weapon);
// Weapon n's ballistics; an empty hand (nothing fires) for any n outside 1..12.
Ballistics WeaponBallistics(int number);

// Weapons 6 and 10 are the sniper rifles: scoped, never auto-fired.
bool IsSniperRifle(int weapon);

// Resource paths: the shop's picture "UI/Others/Weapon" + n, the missions menu's icon
// "UI/Others/WeaponIcon" + n.
std::string WeaponPicturePath(int number);
std::string WeaponIconPath(int number);

}  // namespace sl
