/*
 * Holds the fixed table of missions and answers questions about a mission from its number: its
 * text, weapon, bonus, waypoint groups, counts, clock time and whether it was won. Most answers go
 * through Mission, which gives an empty row for a number outside the table, so those functions
 * need no range check of their own. The soldiers' difficulty and the clock factor come from number
 * ranges instead. The counts build on each other: soldiers and objectives make the content
 * children, and these set the starting clock. Nothing here changes after start-up.
 */
#include "mission/MissionCatalogue.h"

#include <algorithm>
#include <string>

#include "mission/MissionClock.h"
#include "platform/GameObject.h"

namespace sl {

// Rows: number, objective text, required weapon, bonus, bombs, capture points, soldiers,
// waypoint group of each soldier.
// clang-format off
const std::array<MissionRow, kMissionCount> kMissionTable{{
    {1, "Eliminate 2 Enemies & Diffuse 1 Bomb.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 1}, 1, "", 2, {1, 2}},
    {2, "Eliminate 3 Enemies, Capture & Hold Objective Point A.",
     kFreeWeapon, GadgetBonus{GadgetKind::Adrenaline, 1}, 0, "A", 3, {3, 4, 5}},
    {3, "Eliminate 3 Enemies & Diffuse 2 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 1}, 2, "", 3, {6, 7, 8}},
    {4, "Kill 5 Enemies, Diffuse 2 Bombs, Capture & Hold Objective Point B.",
     kFreeWeapon, GadgetBonus{GadgetKind::Adrenaline, 2}, 2, "B", 5, {9, 10, 11, 12, 13}},
    {5, "Kill 3 Enemies With Headshots & Save 50% Health.",
     kFreeWeapon, kNoBonus, 0, "", 4, {14, 15, 16, 17}},
    {6, "Clear The Area By Eliminating 6 Enemies With 3 Headshots, Capture & Hold Objective Point A & B.",
     kFreeWeapon, kNoBonus, 0, "AB", 6, {18, 19, 8, 6, 7, 20}},
    {7, "Eliminate 5 Enemies With 3 Headshots & Save 40% Health, Diffuse 3 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 3, "", 5, {40, 42, 44, 19, 8}},
    {8, "Clear The Area By Eliminating 5 Enemies With Your Sniper Skills.",
     kSniper, kNoBonus, 0, "", 5, {13, 50, 34, 11, 5}},
    {9, "Time To Show Your Sniper Skills. Kill 7 Enemies With 2 Headshots.",
     kSniper, kNoBonus, 0, "", 7, {35, 50, 7, 31, 11, 5, 20}},
    {10, "Diffuse 3 Bombs, Capture & Hold Objective Point A, B & C.",
     kFreeWeapon, kNoBonus, 3, "ABC", 0, {}},
    {11, "Eliminate All Enemies With 4 Headshots.",
     kFreeWeapon, kNoBonus, 0, "", 10, {35, 36, 50, 34, 33, 37, 31, 38, 20, 32}},
    {12, "Kill All Enemies Using Sniper Within Time.",
     kSniper, GadgetBonus{GadgetKind::Adrenaline, 2}, 0, "", 7, {23, 24, 25, 2, 22, 26, 17}},
    {13, "Kill 4 Enemies With 1 Headshot & Save 70% Health.",
     kFreeWeapon, kNoBonus, 0, "", 4, {28, 10, 45, 46}},
    {14, "Kill 6 Enemies With 2 Headshots & Save 40% Health.",
     kFreeWeapon, kNoBonus, 0, "", 6, {24, 25, 23, 14, 15, 16}},
    {15, "Kill 10 Enemies, Capture & Hold Objective Point A & B.",
     kFreeWeapon, kNoBonus, 0, "AB", 10, {44, 43, 42, 41, 40, 31, 32, 33, 35, 38}},
    {16, "Kill 7 Enemies With 3 Headshots & Save 25% Health.",
     kFreeWeapon, kNoBonus, 0, "", 7, {47, 48, 49, 26, 27, 28, 29}},
    {17, "Advance Your Sniper Skills! Kill 8 Enemies With 3 Headshots.",
     kSniper, kNoBonus, 0, "", 8, {14, 15, 3, 51, 52, 53, 54, 55}},
    {18, "Eliminate 9 Enemies Using Sniper With 4 Headshots.",
     kSniper, GadgetBonus{GadgetKind::Adrenaline, 2}, 0, "", 9, {35, 56, 50, 33, 34, 47, 57, 49, 12}},
    {19, "Eliminate 7 Enemies With 2 Headshots & Save 30% Health, Captue & Hold Objective Point B & C.",
     kFreeWeapon, kNoBonus, 0, "BC", 7, {11, 14, 15, 21, 50, 20, 30}},
    {20, "Time To Play With Shotgun! Kill 12 Enemies With 5 Headshots, Diffuse 4 Bombs.",
     kShotgun, kNoBonus, 4, "", 12, {7, 8, 16, 22, 27, 28, 18, 19, 24, 25, 40, 42}},
    {21, "Capture & Hold Objective Point A, B & C, Eliminate 7 Enemies With 6 Headshots & Save 20% Health.",
     kFreeWeapon, kNoBonus, 0, "ABC", 7, {1, 2, 3, 4, 5, 26, 29}},
    {22, "Advance Your Sniper Skills! Kill 10 Enemies With 5 Headshots.",
     kSniper, kNoBonus, 0, "", 10, {14, 15, 3, 13, 54, 16, 52, 58, 59, 60}},
    {23, "Time To Play With Pistol! Kill 12 Enemies With 5 Headshots, Diffuse 4 Bombs.",
     kPistol, kNoBonus, 4, "", 12, {7, 8, 16, 22, 27, 28, 18, 19, 24, 25, 40, 42}},
    {24, "Kill 8 Enemies With 4 Headshots & Save 35% Health.",
     kFreeWeapon, kNoBonus, 0, "", 8, {47, 48, 49, 26, 27, 28, 29, 30}},
    {25, "Time To Show Your Sniper Skills. Kill 12 Enemies With 2 Headshots.",
     kSniper, kNoBonus, 0, "", 12, {35, 50, 7, 31, 11, 5, 6, 8, 30, 32, 20, 12}},
    {26, "Eliminate 7 Enemies With 3 Headshots & Save 35% Health, Diffuse 4 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 4, "", 7, {40, 42, 44, 19, 20, 21, 22}},
    {27, "Eliminate 8 Enemies With 2 Headshots & Save 30% Health, Captue & Hold Objective Point B & C.",
     kFreeWeapon, kNoBonus, 0, "BC", 8, {11, 14, 15, 21, 20, 30, 40, 50}},
    {28, "Capture & Hold Objective Point A, B & C, Eliminate 7 Enemies With 6 Headshots & Save 28% Health.",
     kFreeWeapon, kNoBonus, 0, "ABC", 7, {1, 2, 3, 4, 5, 26, 29}},
    {29, "Time To Play With Shotgun! Kill 13 Enemies With 5 Headshots, Diffuse 4 Bombs.",
     kShotgun, kNoBonus, 4, "", 13, {7, 8, 16, 22, 27, 28, 18, 19, 24, 25, 40, 42, 50}},
    {30, "Advance Your Sniper Skills! Kill 13 Enemies With 6 Headshots.",
     kSniper, kNoBonus, 0, "", 13, {14, 15, 3, 13, 1, 24, 25, 27, 23, 2, 17, 22, 29}},
    {31, "Eliminate 9 Enemies Using Sniper With 4 Headshots.",
     kSniper, GadgetBonus{GadgetKind::Adrenaline, 2}, 0, "", 9, {35, 37, 50, 33, 34, 47, 48, 49, 12}},
    {32, "Time To Play With Shotgun! Kill 12 Enemies With 5 Headshots, Diffuse 4 Bombs.",
     kShotgun, kNoBonus, 4, "", 12, {7, 8, 16, 22, 27, 28, 18, 19, 24, 25, 40, 42}},
    {33, "Capture & Hold Objective Point A, B & C, Eliminate 7 Enemies With 6 Headshots & Save 20% Health.",
     kFreeWeapon, kNoBonus, 0, "ABC", 7, {1, 2, 3, 4, 5, 26, 29}},
    {34, "Eliminate 9 Enemies Using Sniper With 4 Headshots.",
     kSniper, GadgetBonus{GadgetKind::Adrenaline, 2}, 0, "", 9, {35, 37, 50, 33, 34, 47, 48, 49, 12}},
    {35, "Capture & Hold Objective Point A, B & C, Eliminate 7 Enemies With 6 Headshots & Save 20% Health.",
     kFreeWeapon, kNoBonus, 0, "ABC", 7, {1, 2, 3, 4, 5, 26, 29}},
    {36, "Eliminate 5 Enemies With 3 Headshots & Save 40% Health, Diffuse 3 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 3, "", 5, {40, 42, 44, 19, 8}},
    {37, "Time To Play With Shotgun! Kill 12 Enemies With 5 Headshots, Diffuse 4 Bombs.",
     kShotgun, kNoBonus, 4, "", 12, {7, 8, 16, 22, 27, 28, 18, 19, 24, 25, 40, 42}},
    {38, "Eliminate 9 Enemies Using Sniper With 4 Headshots.",
     kSniper, GadgetBonus{GadgetKind::Adrenaline, 2}, 0, "", 9, {35, 37, 50, 33, 34, 47, 48, 49, 12}},
    {39, "Capture & Hold Objective Point A, B & C, Eliminate 7 Enemies With 6 Headshots & Save 20% Health.",
     kFreeWeapon, kNoBonus, 0, "ABC", 7, {1, 2, 3, 4, 5, 26, 29}},
    {40, "Eliminate 6 Enemies With 4 Headshots & Save 40% Health, Diffuse 3 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 3, "", 6, {40, 42, 44, 19, 8, 7}},
    {41, "Time To Play With Shotgun! Kill 12 Enemies With 5 Headshots, Diffuse 4 Bombs.",
     kShotgun, kNoBonus, 4, "", 12, {7, 8, 16, 22, 27, 28, 18, 19, 24, 25, 40, 42}},
    {42, "Advance Your Sniper Skills! Kill 13 Enemies With 6 Headshots.",
     kSniper, kNoBonus, 0, "", 13, {14, 15, 3, 13, 1, 24, 25, 27, 23, 2, 17, 22, 29}},
    {43, "Eliminate 9 Enemies Using Sniper With 4 Headshots.",
     kSniper, GadgetBonus{GadgetKind::Adrenaline, 2}, 0, "", 9, {35, 37, 50, 33, 34, 47, 48, 49, 12}},
    {44, "Capture & Hold Objective Point A, B & C, Eliminate 7 Enemies With 6 Headshots & Save 20% Health.",
     kFreeWeapon, kNoBonus, 0, "ABC", 7, {1, 2, 3, 4, 5, 26, 29}},
    {45, "Eliminate 7 Enemies With 5 Headshots & Save 40% Health, Diffuse 3 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 3, "", 7, {40, 42, 44, 19, 8, 7, 6}},
    {46, "Advance Your Sniper Skills! Kill 13 Enemies With 6 Headshots.",
     kSniper, kNoBonus, 0, "", 13, {14, 15, 3, 13, 1, 24, 25, 27, 23, 2, 17, 22, 29}},
    {47, "Eliminate 9 Enemies Using Sniper With 4 Headshots.",
     kSniper, GadgetBonus{GadgetKind::Adrenaline, 2}, 0, "", 9, {35, 37, 50, 33, 34, 47, 48, 49, 12}},
    {48, "Advance Your Sniper Skills! Kill 13 Enemies With 6 Headshots.",
     kSniper, kNoBonus, 0, "", 13, {14, 15, 3, 13, 1, 24, 25, 27, 23, 2, 17, 22, 29}},
    {49, "Time To Play With Shotgun! Kill 12 Enemies With 5 Headshots, Diffuse 4 Bombs.",
     kShotgun, kNoBonus, 4, "", 12, {7, 8, 16, 22, 27, 28, 18, 19, 24, 25, 40, 42}},
    {50, "Eliminate 8 Enemies With 6 Headshots & Save 40% Health, Diffuse 3 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 3, "", 8, {40, 42, 44, 19, 8, 7, 6, 5}},
    {51, "Capture & Hold Objective Point A, B & C, Eliminate 7 Enemies With 6 Headshots & Save 20% Health.",
     kFreeWeapon, kNoBonus, 0, "ABC", 7, {1, 2, 3, 4, 5, 26, 29}},
    {52, "Eliminate 9 Enemies With 7 Headshots & Save 40% Health, Diffuse 3 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 3, "", 9, {40, 42, 44, 19, 8, 7, 6, 5, 4}},
    {53, "Advance Your Sniper Skills! Kill 13 Enemies With 6 Headshots.",
     kSniper, kNoBonus, 0, "", 13, {14, 15, 3, 13, 1, 24, 25, 27, 23, 2, 17, 22, 29}},
    {54, "Eliminate 10 Enemies With 8 Headshots & Save 40% Health, Diffuse 3 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 3, "", 10, {40, 42, 44, 19, 8, 7, 6, 5, 4, 3}},
    {55, "Capture & Hold Objective Point A, B & C, Eliminate 7 Enemies With 6 Headshots & Save 20% Health.",
     kFreeWeapon, kNoBonus, 0, "ABC", 7, {1, 2, 3, 4, 5, 26, 29}},
    {56, "Eliminate 11 Enemies With 9 Headshots & Save 40% Health, Diffuse 3 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 3, "", 11, {40, 42, 44, 19, 8, 7, 6, 5, 4, 3, 2}},
    {57, "Advance Your Sniper Skills! Kill 13 Enemies With 6 Headshots.",
     kSniper, kNoBonus, 0, "", 13, {14, 15, 3, 13, 1, 24, 25, 27, 23, 2, 17, 22, 29}},
    {58, "Eliminate 12 Enemies With 10 Headshots & Save 40% Health, Diffuse 3 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 3, "", 12, {40, 42, 44, 19, 8, 7, 6, 5, 4, 3, 2, 1}},
    {59, "Advance Your Sniper Skills! Kill 13 Enemies With 6 Headshots.",
     kSniper, kNoBonus, 0, "", 13, {14, 15, 3, 13, 1, 24, 25, 27, 23, 2, 17, 22, 29}},
    {60, "Eliminate 13 Enemies With 11 Headshots & Save 40% Health, Diffuse 3 Bombs.",
     kFreeWeapon, GadgetBonus{GadgetKind::Grenade, 2}, 3, "", 13, {40, 42, 44, 19, 8, 7, 6, 5, 4, 3, 2, 1, 41}},
}};
// clang-format on

namespace {

// Stands in for a mission that does not exist. Its number 0 is what CompletionStatus tests, so no
// real row may use 0. Its zero counts make the kill target, objective count and waypoint groups
// come out empty, and its free weapon means no weapon is demanded.
constexpr MissionRow kEmptyRow{0, "", kFreeWeapon, kNoBonus, 0, "", 0, {}};

// The soldiers' bands: each holds from its first mission up to the next band's.
// clang-format off
constexpr std::array<Difficulty, 8> kDifficulty{{
    // from  reaction accuracy burst hit points grenade every
    Difficulty{},  // the first missions fight as a soldier does untold
    {6,      1.20f,   0.26f,   2,    100.0f,    0.0f},
    {11,     1.00f,   0.30f,   3,    100.0f,    0.0f},
    {20,     1.00f,   0.30f,   3,    100.0f,    16.0f},
    {21,     0.85f,   0.34f,   3,    100.0f,    16.0f},
    {31,     0.70f,   0.38f,   4,    110.0f,    14.0f},
    {41,     0.60f,   0.38f,   4,    120.0f,    14.0f},
    {51,     0.50f,   0.41f,   5,    130.0f,    12.0f},
}};
// clang-format on

// Weapons a free mission does not let the player carry in; they become the MP5.
constexpr std::array<int, 6> kReplacedOnFreeMissions{1, 2, 6, 7, 10, 11};

}  // namespace

// Finds the row by position, not by searching for its number, so the rows must stay in mission
// order without gaps: mission 1 is at index 0 and mission 60 at index 59. The reference is to
// static data, so callers may keep it.
const MissionRow& Mission(int mission)
{
    // Zero, negative and too large numbers stop here, before the index below could leave the
    // table.
    if (mission < 1 || mission > kMissionCount) return kEmptyRow;
    return kMissionTable[mission - 1];
}

// An unknown mission gives an empty text.
std::string_view ObjectiveText(int mission) { return Mission(mission).objectiveText; }
// Missions without a reward, and unknown ones, give kNoBonus.
GadgetBonus Bonus(int mission) { return Mission(mission).bonus; }

// kFreeWeapon here means that the player's own choice stands; the weapon rules below all branch on
// it.
int RequiredWeapon(int mission) { return Mission(mission).requiredWeapon; }
// The three tests below exclude each other, since a row names one weapon. All are false for a free
// mission and for an unknown one.
bool IsSniperMission(int mission) { return RequiredWeapon(mission) == kSniper; }
bool IsShotgunMission(int mission) { return RequiredWeapon(mission) == kShotgun; }
bool IsPistolMission(int mission) { return RequiredWeapon(mission) == kPistol; }

// Decides the weapon the player enters with, given the chosen weaponId. A mission that demands a
// weapon hands it over only if the player owns it; a free mission keeps the choice unless it is on
// the replaced list. For example, weapon 6 becomes kMp5 on mission 1, while on mission 12 it
// becomes kSniper for an owner and stays 6 for anyone else.
int MissionWeaponId(int mission, int weaponId, const OwnsWeapon& owns)
{
    const int required = RequiredWeapon(mission);
    // An empty owns counts as owning nothing. The unowned case returns weaponId as it came,
    // without the free missions' replacement, so callers need RequiredWeaponMissing to tell that
    // the demand was not met.
    if (required != kFreeWeapon) return owns && owns(required) ? required : weaponId;
    // An unknown mission also reaches this point, because the empty row is free.
    const bool replaced = std::ranges::find(kReplacedOnFreeMissions, weaponId) != kReplacedOnFreeMissions.end();
    return replaced ? kMp5 : weaponId;
}

// True exactly when MissionWeaponId could not supply the demanded weapon. It repeats that
// function's ownership test, so the two must change together. A free mission never lacks a weapon,
// whatever owns says.
bool RequiredWeaponMissing(int mission, const OwnsWeapon& owns)
{
    const int required = RequiredWeapon(mission);
    return required != kFreeWeapon && !(owns && owns(required));
}

// Any demanded weapon hides the buttons, shotgun and pistol included, and it does so even when the
// player does not own that weapon.
bool HidesWeaponSwitchButtons(int mission) { return RequiredWeapon(mission) != kFreeWeapon; }
// Narrower than the rule above: mission 12 hides both the buttons and the joystick, mission 20
// only the buttons.
bool HidesJoystick(int mission) { return IsSniperMission(mission); }
bool CarriesSniperRifles(int mission) { return IsSniperMission(mission); }

// One group number for each soldier, in the table's order. The span looks into the static table,
// so it copies nothing and does not expire.
std::span<const int> WaypointGroups(int mission)
{
    const MissionRow& row = Mission(mission);
    // The row's list has room for more groups than a mission may use, so it is cut to the soldier
    // count: mission 1 gives 1 and 2, mission 10 gives an empty span. A row's soldier count must
    // therefore match the groups written beside it and never exceed the list's size, which first
    // requires.
    return std::span<const int>(row.waypointGroups).first(static_cast<std::size_t>(row.soldiers));
}

// The target is the number of soldiers placed, not a figure read from the objective text. It is 0
// for mission 10, which has none.
int KillTarget(int mission) { return Mission(mission).soldiers; }

// Each letter of capturePoints is one point, so the string's length is their number. Mission 4 has
// 2 bombs and "B", which makes 3; mission 10 has 3 bombs and "ABC", which makes 6.
int ObjectiveCount(int mission)
{
    const MissionRow& row = Mission(mission);
    return row.bombs + static_cast<int>(row.capturePoints.size());
}

// Mission 4 has 5 soldiers and 3 objectives, so 8 children. The clock's starting time grows with
// this sum, so adding a soldier or a bomb to a row also lengthens the mission.
int ContentChildCount(int mission) { return KillTarget(mission) + ObjectiveCount(mission); }

// Walks the bands in order and keeps the last one already reached, so they must stay sorted by
// first mission. Mission 19 gets the band from 11, mission 20 its own band, and mission 25 the one
// from 21.
const Difficulty& DifficultyFor(int mission)
{
    // Starting from the first band means there is an answer even for a number below every band's
    // start.
    const Difficulty* band = &kDifficulty.front();
    for (const Difficulty& d : kDifficulty)
        if (mission >= d.fromMission) band = &d;
    // There is no upper limit: numbers from 51 on all get the last band, even past the end of the
    // mission table.
    return *band;
}

// Minutes allowed per content child. Missions 1 to 10 get a full minute, 11 to 30 three quarters
// and 31 to 60 half; numbers outside the table fall through to a full minute.
double ClockFactor(int mission)
{
    if (mission >= 11 && mission <= 30) return 0.75;
    if (mission >= 31 && mission <= 60) return 0.5;
    return 1.0;
}

// For callers that have counted the children themselves. The result may hold a fraction of a
// minute: mission 12 with 7 children gives 0.75 * 7 = 5.25, or 5 minutes 15 seconds.
double ClockStartMinutes(int mission, int contentChildren)
{
    // A negative count is treated as none, so the time never goes below zero.
    return ClockFactor(mission) * std::max(contentChildren, 0);
}

// Uses the table's own count: mission 4 starts at 8 minutes, and mission 60, with 13 soldiers and
// 3 bombs, at 0.5 * 16 = 8. An unknown mission has no children and gets 0.
double ClockStartMinutes(int mission) { return ClockStartMinutes(mission, ContentChildCount(mission)); }

// Depends only on whether the mission is in the table, not on how it was played. IsMissionWon
// compares this exact word, so the two must change together.
std::string_view CompletionStatus(int mission) { return Mission(mission).number != 0 ? "Success" : "Fail"; }

// All three conditions must hold: a known mission, health left and time on the clock. Kills,
// headshots and objectives are not looked at here.
bool IsMissionWon(int mission, float hitPoints, std::string_view clockText)
{
    // The limit is strict: exactly 1 hit point does not win, while 1.5 does.
    return CompletionStatus(mission) == "Success" && hitPoints > 1.0f && !IsClockOver(clockText);
}

// Joins prefix and number without padding, so "Bomb" and 1 look for "Bomb1". A null parent gives
// null, which lets a caller pass on the result of an earlier lookup unchecked.
GameObject* NumberedChild(const GameObject* parent, std::string_view prefix, int number)
{
    return parent ? parent->FindChild(std::string(prefix) + std::to_string(number)) : nullptr;
}

}  // namespace sl
