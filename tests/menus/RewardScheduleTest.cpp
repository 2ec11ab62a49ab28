/*
 * Checks the daily reward cycle as functions that take a state and return the next one, so claims
 * and days can be chained without a clock or stored settings. The state holds the date of the last
 * advance, a day counter and seven received flags. Entering may start the cycle or move the
 * counter, claiming sets a flag, and the offered day and the strip's offset are derived from
 * counter and flags. The counter can run ahead of the claims, which is where most of the edge
 * cases come from.
 */
#include "menus/RewardSchedule.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

// Two neighbouring days whose stamps fall from 12312024 to 1012025, because the month leads the
// number and the year comes last.
constexpr LocalDate kNewYearsEve{2024, 12, 31};
constexpr LocalDate kNewYearsDay{2025, 1, 1};

// A state where days 1..received were claimed and "Day" is `day`, last advanced on `on`.
DailyRewardState Cycle(int day, int received, const LocalDate& on)
{
    DailyRewardState state{DateStamp(on), day, {}};
    // Day 1 sits at index 0, so a count of 3 marks days 1 to 3. The count must not exceed 7, the
    // size of the array.
    for (int d = 0; d < received; ++d) state.received[d] = true;
    return state;
}

TEST(RewardSchedule, AmountsByDay)
{
    struct Case {
        int day, gold, grenade, adrenaline;
    };
    const Case cases[] = {
        {1, 10, 2, 0}, {2, 15, 0, 2}, {3, 15, 3, 0}, {4, 20, 0, 3}, {5, 25, 2, 2}, {6, 30, 3, 3}, {7, 30, 4, 4},
    };
    ASSERT_EQ(RewardSchedule().size(), 7u);
    for (const Case& c : cases) {
        const DailyReward reward = RewardForDay(c.day);
        EXPECT_EQ(reward.gold, c.gold) << c.day;
        EXPECT_EQ(reward.grenade, c.grenade) << c.day;
        EXPECT_EQ(reward.adrenaline, c.adrenaline) << c.day;
    }
}

TEST(RewardSchedule, NoRewardOutsideTheCycle)
{
    // The values just outside both ends and a negative one give an empty reward, so a counter that
    // has passed 7 cannot pay out anything by itself.
    for (int day : {0, 8, -1}) {
        const DailyReward reward = RewardForDay(day);
        EXPECT_EQ(reward.gold + reward.grenade + reward.adrenaline, 0) << day;
    }
}

TEST(RewardSchedule, DayRewardKeysHaveOneBlank)
{
    // The key is the name under which a claim is stored, so a change in its spelling would make
    // earlier claims unreadable.
    EXPECT_EQ(DayRewardKey(3), "Day3 Reward");
    EXPECT_EQ(DayRewardKey(7), "Day7 Reward");
}

TEST(DateStamp, MonthDayYearDigitsAsOneNumber)
{
    // The value is month * 1000000 + day * 10000 + year, here 12000000 + 310000 + 2024.
    EXPECT_EQ(DateStamp(kNewYearsEve), 12312024);
    EXPECT_EQ(DateStamp(kNewYearsDay), 1012025);  // the month's leading zero is lost
    EXPECT_EQ(DateStamp({2025, 3, 7}), 3072025);
}

TEST(DateStamp, ReadsBackToTheSameDate)
{
    // Reading back works because day and year have fixed widths: 2292024 splits from the right
    // into 2024, 29 and 2. The dates cover one- and two-digit months and a leap day.
    for (const LocalDate date : {kNewYearsEve, kNewYearsDay, LocalDate{2024, 2, 29}, LocalDate{2031, 10, 9}})
        EXPECT_EQ(DateFromStamp(DateStamp(date)), date);
}

TEST(DailyRewards, FirstEntryStartsTheCycleToday)
{
    // An empty state stands for a player who has never entered. It gets today's date and day 1,
    // not an advance from day 0.
    const DailyRewardState state = EnterDailyRewards({}, kNewYearsEve);
    EXPECT_EQ(state.date, 12312024);
    EXPECT_EQ(state.day, 1);
    EXPECT_EQ(OfferedDay(state), 1);
    EXPECT_EQ(RewardPlacementOffset(state), 0);
}

TEST(DailyRewards, SameDayAgainChangesNothing)
{
    const DailyRewardState claimed = ClaimOfferedDay(EnterDailyRewards({}, kNewYearsEve));
    const DailyRewardState again = EnterDailyRewards(claimed, kNewYearsEve);
    EXPECT_EQ(again.day, 1);
    EXPECT_EQ(again.date, claimed.date);
    // 0 means nothing is on offer: day 1 is claimed and the counter has not reached day 2.
    EXPECT_EQ(OfferedDay(again), 0);
}

TEST(DailyRewards, NewDayDecidedByCalendarNotByStampNumber)
{
    // Each pair has today's stamp below the stored one as numbers, yet today is later.
    struct Case {
        LocalDate stored, today;
    };
    const Case cases[] = {
        {kNewYearsEve, kNewYearsDay},
        {{2024, 2, 1}, {2025, 1, 15}},
        {{2024, 1, 31}, {2024, 2, 1}},  // month end, numbers happen to agree
    };
    for (const Case& c : cases) {
        // In the second pair the stored stamp is 2012024 and today's is 1152025, so comparing the
        // numbers would call today the earlier day.
        const DailyRewardState state = CheckIfDayPassed(Cycle(2, 2, c.stored), c.today);
        EXPECT_EQ(state.day, 3) << DateStamp(c.today);
        EXPECT_EQ(state.date, DateStamp(c.today));
    }
}

TEST(DailyRewards, ClockSetBackAdvancesNothing)
{
    const DailyRewardState stored = Cycle(2, 2, kNewYearsDay);
    const DailyRewardState state = CheckIfDayPassed(stored, kNewYearsEve);
    EXPECT_EQ(state.day, 2);
    // The stored date has to stay as well. Were it moved back to the 31st, putting the clock right
    // would count the 1st as a new day twice.
    EXPECT_EQ(state.date, stored.date);
}

TEST(DailyRewards, ThreeSkippedDaysAdvanceOneDay)
{
    const DailyRewardState state = CheckIfDayPassed(Cycle(2, 2, {2025, 3, 1}), {2025, 3, 4});
    // The counter moves by one step per entry on a later day, however long the gap, so absence
    // costs no card and gains none.
    EXPECT_EQ(state.day, 3);
    EXPECT_EQ(state.date, 3042025);
    EXPECT_EQ(OfferedDay(state), 3);
}

TEST(DailyRewards, UnclaimedDayFourStaysOnOffer)
{
    const DailyRewardState state = CheckIfDayPassed(Cycle(4, 3, {2025, 3, 4}), {2025, 3, 5});
    EXPECT_EQ(state.day, 5);
    // The offer is the first unclaimed day up to the counter, so reaching day 5 does not forfeit
    // day 4.
    EXPECT_EQ(OfferedDay(state), 4);
    EXPECT_EQ(RewardPlacementOffset(state), 3);  // card 4 in view
}

TEST(DailyRewards, CycleRestartsTheDayAfterDaySevenIsClaimed)
{
    const DailyRewardState claimed = ClaimOfferedDay(Cycle(7, 6, kNewYearsEve));
    // Claiming day 7 does not restart the cycle by itself. The restart needs all seven claimed and
    // a new day as well, otherwise two rewards could be taken on one day.
    EXPECT_EQ(OfferedDay(claimed), 0);
    const DailyRewardState state = CheckIfDayPassed(claimed, kNewYearsDay);
    EXPECT_EQ(state.day, 1);
    EXPECT_EQ(state.received, (std::array<bool, 7>{}));
    EXPECT_EQ(OfferedDay(state), 1);
    EXPECT_EQ(RewardPlacementOffset(state), 0);
}

TEST(DailyRewards, UnclaimedDaySevenDelaysTheReset)
{
    DailyRewardState state = CheckIfDayPassed(Cycle(7, 6, {2025, 3, 7}), {2025, 3, 8});
    EXPECT_EQ(state.day, 8);  // no reset, "Day" passes 7
    EXPECT_EQ(OfferedDay(state), 7);
    state = ClaimOfferedDay(state);
    EXPECT_EQ(RewardPlacementOffset(state), 6);  // the strip never runs past card 7
    state = CheckIfDayPassed(state, {2025, 3, 9});
    EXPECT_EQ(state.day, 1);
    EXPECT_EQ(OfferedDay(state), 1);
}

TEST(DailyRewards, AWeekOfDailyClaimsOverNewYearWalksTheCards)
{
    const LocalDate days[] = {{2024, 12, 28}, {2024, 12, 29}, {2024, 12, 30}, {2024, 12, 31},
                              {2025, 1, 1},   {2025, 1, 2},   {2025, 1, 3}};
    DailyRewardState state{};
    for (int day = 1; day <= 7; ++day) {
        // Entering comes before claiming on each date, as in play: the entry makes the day
        // available and the claim frees the way for the next.
        state = EnterDailyRewards(state, days[day - 1]);
        EXPECT_EQ(OfferedDay(state), day);
        EXPECT_EQ(RewardPlacementOffset(state), day - 1);
        state = ClaimOfferedDay(state);
    }
    state = EnterDailyRewards(state, {2025, 1, 4});
    EXPECT_EQ(state.day, 1);
    EXPECT_EQ(OfferedDay(state), 1);
}

TEST(DailyRewards, PlacementShowsTheOfferedCardEvenWhenDayOneWaits)
{
    // Day 1 never claimed, two days later: card 1 is offered and in view.
    const DailyRewardState state = CheckIfDayPassed(Cycle(2, 0, {2025, 3, 1}), {2025, 3, 2});
    EXPECT_EQ(OfferedDay(state), 1);
    EXPECT_EQ(RewardPlacementOffset(state), 0);
}

TEST(DailyRewards, PlacementAlwaysLandsOnACard)
{
    struct Case {
        const char* what;
        int day, received, offset;
    };
    // In these rows the offset equals the number of received days held at 6, giving 0, 6, 6 and 1.
    // The counter's value of 9 or 8 has no effect on it.
    const Case cases[] = {
        {"day 1 waiting while Day runs past 7", 9, 0, 0},
        {"all seven received", 7, 7, 6},
        {"day 7 claimed late", 8, 7, 6},
        {"a received day, the next one waiting", 1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardPlacementOffset(Cycle(c.day, c.received, kNewYearsEve)), c.offset) << c.what;
}

}  // namespace
}  // namespace sl
