/*
 * Pure rules of the mission list, worked out from a mission number and the unlocked count: scroll
 * distance, state, preselection and whether a mission can be played.
 */
#include "menus/MissionList.h"

#include <algorithm>

namespace sl {
namespace {

bool IsMission(int missionId) { return missionId >= 1 && missionId <= kMissionCount; }

}  // namespace

int AdjustScrollValue(int missionId)
{
    if (missionId < 13 || missionId > kMissionCount) return 0;
    // Integer division moves the list once per three missions: 13 to 15 give 323, 16 to 18 give
    // 646.
    return kMissionScrollStep * ((missionId - 10) / 3);
}

MissionState MissionStateOf(int missionId, int unlockedMissions)
{
    if (missionId < unlockedMissions) return MissionState::Won;
    if (missionId == unlockedMissions) return MissionState::Open;
    return MissionState::Locked;
}

int PreselectedMission(int unlockedMissions) { return std::clamp(unlockedMissions, 1, kMissionCount); }

bool IsMissionPlayable(int missionId, int unlockedMissions)
{
    return IsMission(missionId) && missionId <= unlockedMissions;
}

int SelectMission(int missionId, int unlockedMissions, int storedMissionId)
{
    if (IsMissionPlayable(missionId, unlockedMissions)) return missionId;
    // Clamped because the stored value may lie outside the campaign, such as 0.
    return std::clamp(storedMissionId, 1, kMissionCount);
}

}  // namespace sl
