/*
 * Works out the gold of each reward row, the total and its count-up, and writes and reads back the
 * bonus card's text. The functions keep no state; BonusText and the functions that read its card
 * must agree on the prefix and the gadget words.
 */
#include "mission/Tally.h"

namespace sl {

namespace {

constexpr std::string_view kBonusPrefix = "YOU'VE GOT<size=150><color=#FFA600> ";
constexpr std::string_view kBonusMiddle = " </color></size>";
constexpr int kMaxBonusPicture = 3;

// The enum value is the index, so kRewardRates must list its rows in the order of RewardRow.
const RewardRate& RateOf(RewardRow row) { return kRewardRates[static_cast<std::size_t>(row)]; }

}  // namespace

int RowReward(RewardRow row, int count) { return count * RateOf(row).goldPerCount; }

std::string RowText(RewardRow row, int count, int value)
{
    return std::to_string(count) + std::string(RateOf(row).rateText) + std::to_string(value);
}

std::string FilledRowText(RewardRow row, int count, std::string_view label)
{
    const int reward = RowReward(row, count);
    if (reward <= 0) return std::string(label);
    // The label's old value is added to, not replaced: 3 kills on a label worth 50 give 350.
    return RowText(row, count, RowValue(label) + reward);
}

int TallyTotal(const TallyCounts& counts, const std::array<int, kRewardRowCount>& startValues)
{
    // Same order as kRewardRates, because one index below serves both arrays and startValues.
    const std::array<int, kRewardRowCount> perRow{counts.kills, counts.headshots, counts.bombs, counts.points,
                                                  counts.health};
    int total = 0;
    for (std::size_t i = 0; i < perRow.size(); ++i) {
        const int reward = RowReward(kRewardRates[i].row, perRow[i]);
        total += startValues[i] + (reward > 0 ? reward : 0);
    }
    return total;
}

int CountUpStep(int remaining)
{
    if (remaining >= 10) return 10;
    if (remaining >= 5) return 5;
    return remaining >= 1 ? 1 : 0;
}

std::vector<int> CountUpSteps(int total)
{
    std::vector<int> steps;
    // Takes the largest step that fits each time: 17 gives 10, 5, 1, 1, and a total of 0 or less
    // gives no steps.
    for (int step = CountUpStep(total); step > 0; step = CountUpStep(total)) {
        steps.push_back(step);
        total -= step;
    }
    return steps;
}

int UnlockedMissionsAfterWin(int mission, int unlockedMissions)
{
    return mission == unlockedMissions ? unlockedMissions + 1 : unlockedMissions;
}

std::string BonusText(GadgetBonus bonus)
{
    if (bonus.count <= 0 || bonus.kind == GadgetKind::None) return "";
    const char* gadget = bonus.kind == GadgetKind::Grenade ? "GRENADE" : "ADRENALINE";
    return std::string(kBonusPrefix) + std::to_string(bonus.count) + std::string(kBonusMiddle) + gadget;
}

int BonusCount(std::string_view bonusText)
{
    if (!bonusText.starts_with(kBonusPrefix) || bonusText.size() <= kBonusPrefix.size()) return 0;
    const char digit = bonusText[kBonusPrefix.size()];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

int BonusPictureChild(std::string_view bonusText)
{
    const int count = BonusCount(bonusText);
    if (count < 1 || count > kMaxBonusPicture) return -1;
    // Two grenades give child 3, two adrenaline child 6.
    if (bonusText.find("GRENADE") != std::string_view::npos) return 1 + count;
    if (bonusText.find("ADRENALINE") != std::string_view::npos) return 4 + count;
    return -1;
}

}  // namespace sl
