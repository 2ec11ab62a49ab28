/*
 * Plays mission levels through kills and passing time and checks what the game menu reports: the
 * kill label, the clock text and the numbers behind them. Each level test builds its own
 * MissionLevel, steps it by frames or seconds and then reads the menu, while the first test calls
 * KillCount on bare strings.
 */
#include <gtest/gtest.h>

#include "tests/mission/MissionLevelFixture.h"

namespace sl::test {
namespace {

TEST(GameMenu, TheKillLabelReadsBackItsLeadingInteger)
{
    struct Case {
        const char* label;
        int count;
    };
    // Digits glued to a letter do not count as a number, so "3x / 4" reads 0 and not 3, as does an
    // empty label.
    const Case cases[] = {{"0 / 3", 0}, {"12 / 13", 12}, {"7", 7}, {"", 0}, {"x / 3", 0}, {"3x / 4", 0}};
    for (const Case& c : cases) EXPECT_EQ(KillCount(c.label), c.count) << c.label;
}

TEST(GameMenu, TheKillCounterCountsDeathsAgainstTheSoldiersStillOnActiveObjects)
{
    MissionLevel level(2);  // three soldiers
    EXPECT_EQ(level.KillLabel(), "0 / 3");
    level.Frames(1);
    level.ShootBody(2);
    EXPECT_EQ(level.KillLabel(), "1 / 3");
    level.Seconds(3);  // the body is gone by now, the soldier's root is not
    level.ShootHead(1);
    EXPECT_EQ(level.KillLabel(), "2 / 3");
    EXPECT_EQ(level.Menu().killsDid, 2);
    EXPECT_EQ(level.Menu().killsTarget, 3);
}

TEST(GameMenu, ADeadSoldiersMarkerGoesAtOnceAndItsBody2Point5SecondsLater)
{
    MissionLevel level(2);
    level.Frames(1);
    GameObject& soldier = level.Soldier(1).Object();
    level.ShootBody(1);
    EXPECT_FALSE(soldier.FindChild("NavigationMarker")->ActiveSelf());
    // The two waits add up to 2.6 s and so bracket the 2.5 s mark from both sides.
    level.Seconds(2.4);
    EXPECT_TRUE(soldier.Child(0)->ActiveSelf());
    level.Seconds(0.2);
    EXPECT_FALSE(soldier.Child(0)->ActiveSelf());
    EXPECT_TRUE(soldier.ActiveSelf());
}

TEST(GameMenu, TheClockTicksEverySecondAndStopsAtZero)
{
    MissionLevel level(12);  // 7 soldiers x 0.75 = 5.25 minutes
    EXPECT_EQ(level.Clock(), "5:15");
    level.Seconds(1.0);
    EXPECT_EQ(level.Clock(), "5:14");

    GameMenu& menu = level.Menu();
    menu.minutes = 1;
    menu.seconds = 0;
    // A tick from 1:00 has to borrow a minute, giving 0:59.
    level.Seconds(1.0);
    EXPECT_EQ(level.Clock(), "0:59");

    menu.minutes = 0;
    menu.seconds = 2;
    // Five seconds against a clock holding two: the three spare ticks would push it below zero if
    // it did not stop.
    level.Seconds(5.0);
    EXPECT_EQ(level.Clock(), "0:00");
    EXPECT_EQ(menu.minutes, 0);
    EXPECT_EQ(menu.seconds, 0);

    // Stopped, not merely stuck: a clock wound back up stays where it is put.
    menu.minutes = 1;
    level.Seconds(2.0);
    EXPECT_EQ(level.Clock(), "0:00");
    EXPECT_EQ(menu.minutes, 1);
}

TEST(GameMenu, APausedGameHoldsTheClock)
{
    MissionLevel level(1);
    const std::string start = level.Clock();
    level.world.SetTimeScale(0.0f);
    level.Seconds(3.0);
    EXPECT_EQ(level.Clock(), start);
}

}  // namespace
}  // namespace sl::test
