#pragma once

#include <array>
#include <span>

#include "platform/LocalDate.h"
#include "profile/ProfileKeys.h"  // DayRewardKey

namespace sl {

inline constexpr int kRewardCycleDays = 7;
inline constexpr int kRewardCardSpacing = 891;  // layout units between two reward cards

// What claiming day n adds to "Gold", "Grenade" and "Adrenaline".
struct DailyReward {
    int day;
    int gold;
    int grenade;
    int adrenaline;
};

// The seven rows of the schedule, day 1 first.
std::span<const DailyReward> RewardSchedule();

// Day n's reward; all zero for any n outside 1..7 (`AddRewardsToUserAccount` adds nothing).
DailyReward RewardForDay(int day);

// The date stamp: "MM/dd/yyyy" with the "/" removed, read as an integer, so the month's
// leading zero is lost (1 January 2025 is 1012025). Years 1 to 9999.
int DateStamp(const LocalDate& date);

// Reads a stamp back: month = stamp / 1000000, day = stamp / 10000 % 100, year = stamp % 10000.
LocalDate DateFromStamp(int stamp);

// The profile's daily-reward values, as plain data.
struct DailyRewardState {
    int date = 0;                                   // "Date": stamp of the day "Day" last advanced
    int day = 0;                                    // "Day": goes past 7 while day 7 stays unclaimed
    std::array<bool, kRewardCycleDays> received{};  // "Day1 Reward".."Day7 Reward" == "Received"
};

// Entry of the daily-rewards screen: the very first time ("Date" and "Day" both 0) "Date"
// becomes today and "Day" 1; then `CheckIfDayPassed`.
DailyRewardState EnterDailyRewards(DailyRewardState state, const LocalDate& today);

// When today is a later calendar day than the stored "Date" (year, then month, then day;
// never the raw stamps, which misorder across a new year): a completed cycle (day 7 received)
// is cleared to "Day" 0, then "Day" goes up by one however many days have passed and "Date"
// becomes today. Otherwise nothing changes (same day, or the clock set back).
DailyRewardState CheckIfDayPassed(DailyRewardState state, const LocalDate& today);

// The day whose card is highlighted and claimable: the first day up to "Day" (at most 7)
// not received; 0 when there is nothing to claim.
int OfferedDay(const DailyRewardState& state);

// `OnClaim`: marks the offered day received. The caller adds RewardForDay(OfferedDay(before)).
DailyRewardState ClaimOfferedDay(DailyRewardState state);

// `UpdateRewardPlacement`: the card index to bring into view, the first card not yet received
// (0..6). The strip's horizontal position is its starting position - index * kRewardCardSpacing.
// Always a card on the strip: with day 1 still waiting the claimable card 1 is shown, not today's
// (which runs past card 7 once "Day" does), and with every card received the strip stops at card 7.
int RewardPlacementOffset(const DailyRewardState& state);

}  // namespace sl
