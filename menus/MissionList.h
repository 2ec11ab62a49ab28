#pragma once

#include "mission/MissionCatalogue.h"

namespace sl {

inline constexpr int kMissionScrollStep = 323;  // layout units the list moves per three missions

// How far left the mission list moves to bring mission m into view:
// 323 * ((m - 10) / 3) for m from 13 to 60, 0 for any other m (0 for 1..12, 5168 for 58..60).
// Take the list's position from its starting position minus this, not from where it is,
// or a second opening of the screen shifts it twice.
int AdjustScrollValue(int missionId);

enum class MissionState { Won, Open, Locked };

// Missions below "UnlockedMissions" are won, that one is open, those above are locked.
MissionState MissionStateOf(int missionId, int unlockedMissions);

// The mission the screen preselects, scrolls to and stores as "MissionId" on opening:
// "UnlockedMissions", except that 61 (the whole campaign won) gives mission 60, so the last
// mission can be replayed. Always 1..60.
int PreselectedMission(int unlockedMissions);

// Whether "Play" is enabled with mission m selected: m is a mission (1..60) and is won or open.
bool IsMissionPlayable(int missionId, int unlockedMissions);

// "MissionId" after selecting mission m: m when playable, else the stored selection stays.
// Never outside 1..60, whatever is stored.
int SelectMission(int missionId, int unlockedMissions, int storedMissionId);

}  // namespace sl
