#pragma once

// The mission catalogue: one row per mission, and the rules that read it.
// Every function takes a mission number 1..60. Any other number reads as the empty row
// (no text, free weapon, no bonus, no soldiers, no objectives); nothing here clamps it
// to a real mission.

#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "platform/Difficulty.h"

namespace sl {

class GameObject;

inline constexpr int kMissionCount = 60;
inline constexpr int kMaxSoldiers = 13;

inline constexpr int kFreeWeapon = 0;  // the mission requires no weapon
inline constexpr int kPistol = 1;      // "M1911"
inline constexpr int kShotgun = 2;     // "SHOTGUN"
inline constexpr int kMp5 = 3;         // what free missions fall back to
inline constexpr int kSniper = 6;      // "SNIPER"

enum class GadgetKind { None, Grenade, Adrenaline };

struct GadgetBonus {
    GadgetKind kind = GadgetKind::None;
    int count = 0;
};

inline constexpr GadgetBonus kNoBonus{};

struct MissionRow {
    int number;                      // 0 for the empty row
    std::string_view objectiveText;  // exactly as shown to the player, typos included
    int requiredWeapon;              // weapon number, or kFreeWeapon
    GadgetBonus bonus;
    int bombs;                                     // bombs to defuse, as the objective text names them
    std::string_view capturePoints;                // letters of the points to capture: "", "A", "AB", "BC", "ABC"
    int soldiers;                                  // the kill target; the first `soldiers` waypoint groups are used
    std::array<int, kMaxSoldiers> waypointGroups;  // group of soldier i at index i - 1
};

// Row n - 1 is mission n.
extern const std::array<MissionRow, kMissionCount> kMissionTable;

const MissionRow& Mission(int mission);

std::string_view ObjectiveText(int mission);
GadgetBonus Bonus(int mission);

int RequiredWeapon(int mission);
bool IsSniperMission(int mission);
bool IsShotgunMission(int mission);
bool IsPistolMission(int mission);

// Whether the player owns weapon n ("Weapon" + n reads "Unlocked").
using OwnsWeapon = std::function<bool(int weapon)>;

// The "WeaponId" after the mission weapon rule: the required weapon when owned, else
// unchanged; on a free mission 1, 2, 6, 7, 10 and 11 become 3 (3 is not tested for ownership).
int MissionWeaponId(int mission, int weaponId, const OwnsWeapon& owns);
// The missions menu shows the not-owned notice when this holds.
bool RequiredWeaponMissing(int mission, const OwnsWeapon& owns);

// The HUD's weapon restrictions, by mission type.
bool HidesWeaponSwitchButtons(int mission);
bool HidesJoystick(int mission);
bool CarriesSniperRifles(int mission);  // weapons 6 and 10 stay in the switch cycle

std::span<const int> WaypointGroups(int mission);  // one entry per soldier, in child order
int KillTarget(int mission);                       // the number of soldiers

int ObjectiveCount(int mission);     // bombs + capture points
int ContentChildCount(int mission);  // soldiers + objectives: the c of the clock

// How hard mission n's soldiers fight, by bands of missions; outside 1..60 the nearest end.
const Difficulty& DifficultyFor(int mission);

// f: 1 for missions 1..10, 0.75 for 11..30, 0.5 for 31..60, 1 for any other number.
double ClockFactor(int mission);
// f x c minutes; the first form takes c as counted in the level, the second from the catalogue.
double ClockStartMinutes(int mission, int contentChildren);
double ClockStartMinutes(int mission);

// The winning rule: "Success" for missions 1..60, "Fail" otherwise; won when that holds,
// the hit points are above 1 and the clock does not read "0:00".
std::string_view CompletionStatus(int mission);
bool IsMissionWon(int mission, float hitPoints, std::string_view clockText);

// The child of `parent` that the level names after a mission or group number ("Mission7",
// "SpawnPoint7", "Group7"); nullptr when there is none.
GameObject* NumberedChild(const GameObject* parent, std::string_view prefix, int number);

}  // namespace sl
