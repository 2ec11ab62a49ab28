#pragma once

// The gold tally of the result screen as plain arithmetic: the five reward rows,
// their total, the count-up of the total, and the gadget bonus card's text. Rows and the
// total are labels read back as numbers, so their text forms are kept exactly.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "mission/LabelNumbers.h"
#include "mission/MissionCatalogue.h"

namespace sl {

enum class RewardRow { Kills, Headshots, Bombs, Points, Health };
inline constexpr int kRewardRowCount = 5;

struct RewardRate {
    RewardRow row;
    std::string_view rateText;  // put between the count and the value
    int goldPerCount;
};

inline constexpr std::array<RewardRate, kRewardRowCount> kRewardRates{{
    {RewardRow::Kills, " × 100 = ", 100},
    {RewardRow::Headshots, " × 20 = ", 20},
    {RewardRow::Bombs, " × 25 = ", 25},
    {RewardRow::Points, " × 25 = ", 25},
    {RewardRow::Health, " × 1 = ", 1},
}};

// What one row's count is worth: soldiers, killing headshots, bombs, capture points, health.
int RowReward(RewardRow row, int count);

// "3 × 100 = 300".
std::string RowText(RewardRow row, int count, int value);

// The label after the row's sequence ran with `count`: unchanged when the reward is 0 or
// less, else count, rate text, and the label's value plus the reward.
std::string FilledRowText(RewardRow row, int count, std::string_view label);

struct TallyCounts {
    int kills = 0;      // EnemySoldier components of the mission, inactive included
    int headshots = 0;  // MissionManager.headshotCounter
    int bombs = 0;      // DiffuseBomb components, inactive included
    int points = 0;     // CapturePoint components, inactive included
    int health = 0;     // the HUD's PlayerHealth as an integer
};

// The sum s the total counts up to: every row's starting value (0 in the template) plus its
// reward where that reward is above 0.
int TallyTotal(const TallyCounts& counts, const std::array<int, kRewardRowCount>& startValues = {});

// One frame of the count-up with `remaining` gold to go: 10, else 5, else 1; 0 when done.
int CountUpStep(int remaining);
// Every step of the count-up in order; 347 is 34 tens, one 5 and two 1s.
std::vector<int> CountUpSteps(int total);

// "UnlockedMissions" after a win: raised by 1 only when the highest unlocked mission was won.
int UnlockedMissionsAfterWin(int mission, int unlockedMissions);

// The bonus card: "YOU'VE GOT<size=150><color=#FFA600> 2 </color></size>GRENADE", "" for none.
std::string BonusText(GadgetBonus bonus);
// The single character after the card's prefix, as a digit; 0 when there is none.
int BonusCount(std::string_view bonusText);
// The card child that pictures the bonus: 2..4 for 1..3 grenades, 5..7 for 1..3 adrenaline,
// -1 when the text names no picture.
int BonusPictureChild(std::string_view bonusText);

}  // namespace sl
