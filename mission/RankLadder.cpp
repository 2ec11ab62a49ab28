/*
 * Looks up rows of the constant ladder through one shared linear search, which returns a copy of
 * the first match or nullopt.
 */
#include "mission/RankLadder.h"

#include <algorithm>

namespace sl {

namespace {

template <class Match>
std::optional<RankStep> FindStep(Match match)
{
    const auto it = std::ranges::find_if(kRankLadder, match);
    if (it == kRankLadder.end()) return std::nullopt;
    return *it;
}

}  // namespace

std::optional<RankStep> RankStepOf(int mission)
{
    return FindStep([mission](const RankStep& step) { return step.missionWon == mission; });
}

std::optional<RankStep> LevelUpDue(int mission, int rankHeld)
{
    const auto step = RankStepOf(mission);
    if (!step || step->rankHeld != rankHeld) return std::nullopt;
    return step;
}

std::optional<RankStep> RankStepGiving(int weapon)
{
    // Rows without a weapon store 0, so a search for 0 would return the row of mission 2.
    if (weapon == 0) return std::nullopt;
    return FindStep([weapon](const RankStep& step) { return step.weaponGiven == weapon; });
}

}  // namespace sl
