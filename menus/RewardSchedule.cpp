/*
 * Holds the seven-day reward table and the date and day arithmetic on plain state. Each function
 * takes a state and returns a new one or a value, so the caller loads and saves the profile
 * itself.
 */
#include "menus/RewardSchedule.h"

#include <algorithm>

namespace sl {
namespace {

// clang-format off
constexpr std::array<DailyReward, kRewardCycleDays> kSchedule{{
    // day gold grenade adrenaline
    {1,    10,  2,      0},
    {2,    15,  0,      2},
    {3,    15,  3,      0},
    {4,    20,  0,      3},
    {5,    25,  2,      2},
    {6,    30,  3,      3},
    {7,    30,  4,      4},
}};
// clang-format on

bool IsCycleDay(int day) { return day >= 1 && day <= kRewardCycleDays; }

}  // namespace

std::span<const DailyReward> RewardSchedule() { return kSchedule; }

DailyReward RewardForDay(int day)
{
    if (!IsCycleDay(day)) return {day, 0, 0, 0};
    return kSchedule[day - 1];
}

// 12 March 2025 gives 3000000 + 120000 + 2025 = 3122025, and DateFromStamp takes it apart again
// into 2025, 3 and 12.
int DateStamp(const LocalDate& date) { return date.month * 1000000 + date.day * 10000 + date.year; }

LocalDate DateFromStamp(int stamp) { return {stamp % 10000, stamp / 1000000, stamp / 10000 % 100}; }

DailyRewardState EnterDailyRewards(DailyRewardState state, const LocalDate& today)
{
    if (state.date == 0 && state.day == 0) {
        state.date = DateStamp(today);
        state.day = 1;
    }
    return CheckIfDayPassed(state, today);
}

DailyRewardState CheckIfDayPassed(DailyRewardState state, const LocalDate& today)
{
    if (today <= DateFromStamp(state.date)) return state;
    // Clearing to 0 lets the increment below start the new cycle at day 1. While day 7 is
    // unclaimed there is no reset, and "Day" moves on to 8.
    if (state.received[kRewardCycleDays - 1]) {
        state.received.fill(false);
        state.day = 0;
    }
    state.date = DateStamp(today);
    state.day += 1;
    return state;
}

// Days missed are not lost: with "Day" 3 and only day 1 received, day 2 is offered.
int OfferedDay(const DailyRewardState& state)
{
    const int lastDay = std::min(state.day, kRewardCycleDays);
    for (int day = 1; day <= lastDay; ++day) {
        if (!state.received[day - 1]) return day;
    }
    return 0;
}

DailyRewardState ClaimOfferedDay(DailyRewardState state)
{
    if (const int day = OfferedDay(state); day != 0) state.received[day - 1] = true;
    return state;
}

int RewardPlacementOffset(const DailyRewardState& state)
{
    const int lastDay = std::min(state.day, kRewardCycleDays);
    int received = 0;
    while (received < lastDay && state.received[received]) ++received;
    // With all seven received the count is 7, which would point past the last card, so it stops at
    // 6.
    return std::min(received, kRewardCycleDays - 1);
}

}  // namespace sl
