#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sl {

inline constexpr int kWeaponCount = 12;

enum class WeaponObtained {
    FirstWelcomeReward,   // the welcome screen's first reward
    SecondWelcomeReward,  // and its second
    Purchase,
    RankReward,           // granted by the rank ladder
};

// How a weapon works; the five shop values then scale it.
enum class WeaponKind { Pistol, Shotgun, SubmachineGun, Rifle, SniperRifle };

// One row of the weapon table. Specifications are on a scale of 0 to 100.
struct WeaponInfo {
    int number;               // 1..12: "Weapon" + number, "WeaponId", button names, pictures
    std::string_view title;
    int price;                // gold; 0 = not for sale
    int damage;
    int mobility;
    int range;
    int accuracy;
    int magazine;
    WeaponObtained obtained;
    std::string_view caption; // the shop's caption while a weapon not for sale is locked; empty = leave as is
    WeaponKind kind;
};

// How a weapon fires in the level, made from its row by WeaponBallistics.
struct Ballistics {
    float damagePerHit = 0.0f;   // per pellet, within the full-damage range
    float fireInterval = 1.0f;   // seconds between shots
    int magazineSize = 0;
    int reserve = 0;             // rounds carried besides the magazine when the level starts
    float reloadTime = 0.0f;     // seconds
    float range = 0.0f;          // full damage up to here; then falling to a quarter at three times it
    float hipSpread = 0.0f;      // half-angle of the cone, degrees
    float scopedSpread = 0.0f;   // the same while zoomed
    float recoil = 0.0f;         // degrees the muzzle climbs a shot
    float recoilRecovery = 0.0f; // share of the climb settled back a second (exponential), toward the aim
    float aimZoom = 0.0f;        // how much the view narrows aiming down the sights; 0: the weapon has a scope
    float aimMoveShare = 1.0f;   // of the walking speed, while aiming down the sights or through the scope
    float moveSpeedFactor = 1.0f;
    int pellets = 1;
    bool automatic = false;      // fires while held; otherwise once a press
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
// The share of a hit's damage left at this distance.
float RangeFalloff(const Ballistics& ballistics, float distance);

// Weapons 6 and 10 are the sniper rifles: scoped, never auto-fired.
bool IsSniperRifle(int weapon);

// Resource paths: the shop's picture "UI/Others/Weapon" + n, the missions menu's icon
// "UI/Others/WeaponIcon" + n.
std::string WeaponPicturePath(int number);
std::string WeaponIconPath(int number);

}  // namespace sl
