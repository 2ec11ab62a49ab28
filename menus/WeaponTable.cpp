/*
 * Keeps the shop's weapons in one constant array and answers lookups by weapon number.
 * `FindWeapon` does the range check, and the title and price lookups go through it, so an unknown
 * number gives them an empty title or a price of 0. The picture and icon paths are put together
 * from the number alone, without consulting the array.
 */
#include "menus/WeaponTable.h"

#include <array>

namespace sl {
namespace {

using enum WeaponObtained;

// The captions are fixed texts of the shop, not read from the rank ladder.
// clang-format off
constexpr std::array<WeaponInfo, kWeaponCount> kWeapons{{
    // n   title                  price  damage mobility range accuracy magazine obtained             caption
    {1,  "M1911",               0,     80,    90,      50,   75,      50,      FirstWelcomeReward,  ""},
    {2,  "SHOTGUN",             3800,  100,   75,      30,   70,      40,      Purchase,            ""},
    {3,  "MP5",                 0,     65,    80,      75,   80,      70,      SecondWelcomeReward, ""},
    {4,  "AK-47",               17200, 70,    65,      80,   85,      75,      Purchase,            ""},
    {5,  "M4",                  24500, 55,    75,      65,   75,      70,      Purchase,            ""},
    {6,  "SNIPER",              0,     100,   50,      100,  95,      50,      RankReward,          "COLLECT AT RANK 3"},
    {7,  "SW-36",               0,     80,    90,      50,   75,      50,      RankReward,          "COLLECT AT RANK 6"},
    {8,  "MP7",                 0,     65,    80,      75,   80,      70,      RankReward,          "COLLECT AT RANK 12"},
    {9,  "AK-47 DEEP VENTURE",  33800, 70,    65,      80,   85,      75,      Purchase,            ""},
    {10, "SNIPER-AWP",          40200, 100,   50,      100,  95,      50,      Purchase,            ""},
    {11, "SAWEDOFF",            0,     100,   75,      30,   70,      40,      RankReward,          "COLLECT AT RANK 18"},
    {12, "M4-BLOODSHED",        47800, 55,    75,      65,   75,      70,      Purchase,            ""},
}};
// clang-format on

}  // namespace

std::span<const WeaponInfo> Weapons() { return kWeapons; }

const WeaponInfo* FindWeapon(int number) {
    // Numbers start at 1, so 0 and negative values are refused here before they can become a
    // negative index.
    if (number < 1 || number > kWeaponCount) return nullptr;
    // The row's position stands for its number: weapon 3 is read from index 2. Rows must therefore
    // stay in number order without gaps.
    return &kWeapons[number - 1];
}

std::string_view WeaponTitle(int number) {
    const WeaponInfo* weapon = FindWeapon(number);
    return weapon ? weapon->title : std::string_view{};
}

int WeaponPrice(int number) {
    const WeaponInfo* weapon = FindWeapon(number);
    // A price of 0 has two meanings for callers: the weapon is not sold for gold, or the number is
    // unknown.
    return weapon ? weapon->price : 0;
}

std::string WeaponPicturePath(int number) { return "UI/Others/Weapon" + std::to_string(number); }

std::string WeaponIconPath(int number) { return "UI/Others/WeaponIcon" + std::to_string(number); }

}  // namespace sl
