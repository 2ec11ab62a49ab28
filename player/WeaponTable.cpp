#include "player/WeaponTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sl {
namespace {

using enum WeaponObtained;
using enum WeaponKind;

// clang-format off
constexpr std::array<WeaponInfo, kWeaponCount> kWeapons{{
    // n   title                  price  damage mobility range accuracy magazine obtained             kind
    {1,  "M1911",               0,     80,    90,      50,   75,      50,      FirstWelcomeReward,  Pistol},
    {2,  "SHOTGUN",             3800,  100,   75,      30,   70,      40,      Purchase,            Shotgun},
    {3,  "MP5",                 0,     65,    80,      75,   80,      70,      SecondWelcomeReward, SubmachineGun},
    {4,  "AK-47",               17200, 70,    65,      80,   85,      75,      Purchase,            Rifle},
    {5,  "M4",                  24500, 55,    75,      65,   75,      70,      Purchase,            Rifle},
    {6,  "SNIPER",              0,     100,   50,      100,  95,      50,      RankReward,          SniperRifle},
    {7,  "SW-36",               0,     80,    90,      50,   75,      50,      RankReward,          Pistol},
    {8,  "MP7",                 0,     65,    80,      75,   80,      70,      RankReward,          SubmachineGun},
    {9,  "AK-47 DEEP VENTURE",  33800, 70,    65,      80,   85,      75,      Purchase,            Rifle},
    {10, "SNIPER-AWP",          40200, 100,   50,      100,  95,      50,      Purchase,            SniperRifle},
    {11, "SAWEDOFF",            0,     100,   75,      30,   70,      40,      RankReward,          Shotgun},
    {12, "M4-BLOODSHED",        47800, 55,    75,      65,   75,      70,      Purchase,            Rifle},
}};
// clang-format on

// What a kind brings before the five values scale it.
struct KindTraits {
    float damageAt100;     // whole-shot damage of a Damage of 100
    float cadence;         // seconds between shots of a Mobility of 100
    float magazineAt100;   // rounds of a Magazine of 100
    float spreadScale;     // hip spread per point of inaccuracy, degrees
    float scopedShare;     // share of the hip spread left while zoomed
    int reserveMagazines;  // carried besides the one in the weapon
    int pellets;
    bool automatic;
    float recovery;  // recoil settled a second; at 6 or more a kick is gone within half a second
    float aimZoom;   // 0: scoped, the HUD's scope narrows the view instead
    float aimMoveShare;
};

// clang-format off
constexpr KindTraits kKinds[] = {
    //                 damage  cadence magazine spread scoped reserve pellets automatic recovery aimZoom aimMove
    /* Pistol */        {45.0f,  0.25f,  16.0f,   0.06f, 0.5f,  12,     1,      false,    10.0f,   1.5f,   0.75f},
    /* Shotgun */       {160.0f, 0.70f,  16.0f,   0.10f, 0.7f,  10,     8,      false,    7.0f,    1.5f,   0.6f},
    /* SubmachineGun */ {36.0f,  0.07f,  43.0f,   0.08f, 0.5f,  5,      1,      true,     9.0f,    1.5f,   0.65f},
    /* Rifle */         {44.0f,  0.09f,  40.0f,   0.07f, 0.4f,  5,      1,      true,     8.0f,    1.5f,   0.55f},
    /* SniperRifle */   {150.0f, 1.00f,  10.0f,   0.60f, 0.02f, 6,      1,      false,    6.0f,    0.0f,   0.5f},
};
// clang-format on

constexpr float kRangePerPoint = 1.0f;  // units of full-damage range per point of Range

}  // namespace

std::span<const WeaponInfo> Weapons() { return kWeapons; }

const WeaponInfo* FindWeapon(int number)
{
    if (number < 1 || number > kWeaponCount) return nullptr;
    return &kWeapons[number - 1];
}

std::string_view WeaponTitle(int number)
{
    const WeaponInfo* weapon = FindWeapon(number);
    return weapon ? weapon->title : std::string_view{};
}

int WeaponPrice(int number)
{
    const WeaponInfo* weapon = FindWeapon(number);
    return weapon ? weapon->price : 0;
}

Ballistics WeaponBallistics(const WeaponInfo& w)
{
    const KindTraits& kind = kKinds[static_cast<int>(w.kind)];
    const float mobility = static_cast<float>(w.mobility) / 100.0f;
    const float inaccuracy = 100.0f - static_cast<float>(w.accuracy);
    Ballistics b;
    b.pellets = kind.pellets;
    b.automatic = kind.automatic;
    b.damagePerHit = kind.damageAt100 * (static_cast<float>(w.damage) / 100.0f) / static_cast<float>(kind.pellets);
    // Handier weapons cycle faster and reload sooner.
    b.fireInterval = kind.cadence * (2.0f - mobility);
    b.reloadTime = 3.5f - 2.5f * mobility;
    b.magazineSize =
        std::max(1, static_cast<int>(std::lround(kind.magazineAt100 * (static_cast<float>(w.magazine) / 100.0f))));
    b.reserve = b.magazineSize * kind.reserveMagazines;
    b.range = static_cast<float>(w.range) * kRangePerPoint;
    b.hipSpread = inaccuracy * kind.spreadScale;
    b.scopedSpread = b.hipSpread * kind.scopedShare;
    // The harder it hits and the looser it is, the more it kicks.
    b.recoil = (static_cast<float>(w.damage) / 100.0f) * inaccuracy * 0.06f;
    b.recoilRecovery = kind.recovery;
    b.aimZoom = kind.aimZoom;
    b.aimMoveShare = kind.aimMoveShare;
    b.moveSpeedFactor = 0.6f + 0.4f * mobility;
    b.scoped = w.kind == SniperRifle;
    b.kind = w.kind;
    return b;
}

Ballistics WeaponBallistics(int number)
{
    const WeaponInfo* weapon = FindWeapon(number);
    return weapon ? WeaponBallistics(*weapon) : Ballistics{};
}

bool IsSniperRifle(int weapon)
{
    const WeaponInfo* w = FindWeapon(weapon);
    return w && w->kind == SniperRifle;
}

std::string WeaponPicturePath(int number) { return "UI/Others/Weapon" + std::to_string(number); }

std::string WeaponIconPath(int number) { return "UI/Others/WeaponIcon" + std::to_string(number); }

}  // namespace sl
