#pragma once

// The rank ladder: winning mission m while holding exactly the row's rank raises
// "UserRank" by one and may give a weapon. Because the rank must match, a second win of the
// same mission finds the rank already past its row and grants nothing.

#include <array>
#include <optional>
#include <string_view>

namespace sl {

inline constexpr int kTopRank = 15;

struct RankStep {
    int missionWon;
    int rankHeld;
    int rankAfter;
    int weaponGiven;               // weapon number, 0 for none
    std::string_view weaponTitle;  // "" for none
};

inline constexpr std::array<RankStep, kTopRank> kRankLadder{{
    {2, 0, 1, 0, ""},
    {5, 1, 2, 0, ""},
    {7, 2, 3, 6, "SNIPER"},
    {11, 3, 4, 0, ""},
    {15, 4, 5, 0, ""},
    {19, 5, 6, 7, "SW-36"},
    {23, 6, 7, 0, ""},
    {27, 7, 8, 0, ""},
    {31, 8, 9, 0, ""},
    {35, 9, 10, 0, ""},
    {39, 10, 11, 0, ""},
    {43, 11, 12, 8, "MP7"},
    {47, 12, 13, 0, ""},
    {51, 13, 14, 11, "SAWEDOFF"},
    {55, 14, 15, 0, ""},
}};

// The ladder row of a mission; nullopt for a mission that is not on the ladder.
std::optional<RankStep> RankStepOf(int mission);

// LevelUp steps 1 and 2: the step a win of `mission` grants while holding `rankHeld`, if any.
std::optional<RankStep> LevelUpDue(int mission, int rankHeld);

// The ladder row that gives `weapon` (the shop's rank note); nullopt when no rank gives it.
std::optional<RankStep> RankStepGiving(int weapon);

}  // namespace sl
