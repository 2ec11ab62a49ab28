/*
 * Checks the table of sixty missions and the rules that read it: kill targets, objectives, clocks,
 * weapons, HUD limits, bonuses and the winning condition. Many expectations are worked out a
 * second way, from the objective text or from mission lists written out here, so an error in the
 * table does not confirm itself. Others are known values with their edge cases, including mission
 * numbers outside 1 to 60, which must fall back to harmless defaults.
 */
#include "mission/MissionCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "mission/MissionClock.h"

namespace sl {
namespace {

bool Contains(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }

// Bombs and capture points as the objective text names them, read independently of the table.
int BombsInText(const std::string& text)
{
    std::smatch match;
    // The optional s lets "1 Bomb" and "3 Bombs" both match. Text without a bomb clause counts as
    // 0, the same as a row with none.
    return std::regex_search(text, match, std::regex(R"(Diffuse (\d+) Bombs?)")) ? std::stoi(match[1]) : 0;
}

std::string PointsInText(const std::string& text)
{
    std::smatch match;
    // The group takes one letter and then more joined by a comma or an ampersand, so "Objective
    // Point A, B & C" captures "A, B & C", and the loop below keeps "ABC".
    if (!std::regex_search(text, match, std::regex(R"(Objective Point ([ABC](?:(?:, | & )[ABC])*))"))) return "";
    std::string letters;
    for (char c : match[1].str())
        if (c >= 'A' && c <= 'C') letters += c;
    return letters;
}

// The clock factor f, in seconds per child: 1, 0.75 and 0.5 minutes.
int SecondsPerChild(int mission) { return mission <= 10 ? 60 : mission <= 30 ? 45 : 30; }

std::string ExpectedClock(int totalSeconds)
{
    const int seconds = totalSeconds % 60;
    // Seconds under ten need the added zero: 315 gives "5:15" but 480 gives "8:00".
    return std::to_string(totalSeconds / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

TEST(MissionCatalogue, EveryRowIsConsistentAndItsClockStartsAtFTimesC)
{
    for (int m = 1; m <= kMissionCount; ++m) {
        SCOPED_TRACE("mission " + std::to_string(m));
        const MissionRow& row = Mission(m);
        const std::string text(row.objectiveText);
        EXPECT_EQ(row.number, m);
        EXPECT_FALSE(text.empty());

        const auto groups = WaypointGroups(m);
        EXPECT_EQ(static_cast<int>(groups.size()), KillTarget(m));
        for (int g : groups) {
            EXPECT_TRUE(g >= 1 && g <= 60 && g != 39) << g;
        }
        // The row's array has a fixed size, so the slots past the kill target must be 0 and not
        // leftover groups.
        for (std::size_t i = groups.size(); i < row.waypointGroups.size(); ++i) EXPECT_EQ(row.waypointGroups[i], 0);

        EXPECT_EQ(row.bombs, BombsInText(text));
        EXPECT_EQ(std::string(row.capturePoints), PointsInText(text));

        // Soldiers, bombs and points each count as one child of the level. Mission 4 has 5 + 2 + 1
        // = 8, and at 60 seconds each its clock starts at 8:00.
        const int children = KillTarget(m) + BombsInText(text) + static_cast<int>(PointsInText(text).size());
        EXPECT_EQ(ContentChildCount(m), children);
        EXPECT_DOUBLE_EQ(ClockStartMinutes(m), SecondsPerChild(m) * children / 60.0);
        EXPECT_EQ(ClockText(ClockStart(ClockStartMinutes(m))), ExpectedClock(SecondsPerChild(m) * children));
    }
}

TEST(MissionCatalogue, KnownMissionsHaveTheirTargetsObjectivesAndClocks)
{
    struct Case {
        int mission, killTarget, bombs;
        const char* points;
        const char* clock;
    };
    // The rows take in all three clock factors. Mission 19 has 7 soldiers and 2 points, so 9 x 45
    // = 405 seconds or 6:45, while mission 40 has 9 children at 30 seconds, or 4:30.
    const Case cases[] = {
        {1, 2, 1, "", "3:00"},     {4, 5, 2, "B", "8:00"},  {5, 4, 0, "", "4:00"},
        {10, 0, 3, "ABC", "6:00"}, {11, 10, 0, "", "7:30"}, {12, 7, 0, "", "5:15"},
        {19, 7, 0, "BC", "6:45"},  {40, 6, 3, "", "4:30"},  {60, 13, 3, "", "8:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        EXPECT_EQ(KillTarget(c.mission), c.killTarget);
        EXPECT_EQ(Mission(c.mission).bombs, c.bombs);
        EXPECT_EQ(Mission(c.mission).capturePoints, c.points);
        EXPECT_EQ(ClockText(ClockStart(ClockStartMinutes(c.mission))), c.clock);
    }
}

TEST(MissionCatalogue, ObjectiveTextsAreKeptExactly)
{
    // Compared letter for letter, spelling included. BombsInText and PointsInText search for this
    // wording, so a changed text can also break the row checks.
    EXPECT_EQ(ObjectiveText(1), "Eliminate 2 Enemies & Diffuse 1 Bomb.");
    EXPECT_EQ(ObjectiveText(10), "Diffuse 3 Bombs, Capture & Hold Objective Point A, B & C.");
    EXPECT_EQ(ObjectiveText(27),
              "Eliminate 8 Enemies With 2 Headshots & Save 30% Health, Captue & Hold Objective Point B & C.");
    EXPECT_EQ(ObjectiveText(60), "Eliminate 13 Enemies With 11 Headshots & Save 40% Health, Diffuse 3 Bombs.");
}

TEST(MissionCatalogue, PlacementListsNameTheirGroupsInSoldierOrder)
{
    // Compared as a sequence, not a set, since the position in the list says which soldier gets
    // the group.
    EXPECT_EQ(std::vector<int>(WaypointGroups(6).begin(), WaypointGroups(6).end()),
              (std::vector<int>{18, 19, 8, 6, 7, 20}));
    EXPECT_TRUE(WaypointGroups(10).empty());
    // The set drops repeats across missions. With the range check on every row, 59 distinct
    // numbers mean that each permitted group is used at least once.
    std::set<int> used;
    for (int m = 1; m <= kMissionCount; ++m)
        for (int g : WaypointGroups(m)) used.insert(g);
    EXPECT_EQ(used.size(), 59u);  // groups 1 to 60, all but 39
}

TEST(MissionCatalogue, RequiredWeaponFollowsTheMissionSets)
{
    const std::vector<int> sniper{8, 9, 12, 17, 18, 22, 25, 30, 31, 34, 38, 42, 43, 46, 47, 48, 53, 57, 59};
    const std::vector<int> shotgun{20, 29, 32, 37, 41, 49};
    for (int m = 1; m <= kMissionCount; ++m) {
        // The lists do not overlap, so the order of these tests does not matter. A mission in
        // neither list, other than 23, leaves the choice free.
        const int expected = Contains(sniper, m) ? 6 : Contains(shotgun, m) ? 2 : m == 23 ? 1 : kFreeWeapon;
        EXPECT_EQ(RequiredWeapon(m), expected) << "mission " << m;
        EXPECT_EQ(IsSniperMission(m), Contains(sniper, m)) << "mission " << m;
        EXPECT_EQ(IsShotgunMission(m), Contains(shotgun, m)) << "mission " << m;
        EXPECT_EQ(IsPistolMission(m), m == 23) << "mission " << m;
    }
}

TEST(MissionCatalogue, WeaponRuleSetsWeaponIdPerMissionSet)
{
    struct Case {
        int mission, weaponId;
        std::vector<int> owned;
        int expected;
        bool missing;
    };
    // The rule has two branches. With a required weapon, the player gets it if he owns it and
    // otherwise keeps his own, with the lack reported separately. With none required, the listed
    // ids turn into 3 whether owned or not, as mission 11 shows with an owned 6.
    const Case cases[] = {
        {8, 3, {6}, 6, false},                            // sniper, owned
        {8, 4, {}, 4, true},                              // sniper, not owned: unchanged
        {8, 4, {10}, 4, true},                            // the AWP is not the required sniper
        {20, 3, {2}, 2, false},                           // shotgun
        {29, 5, {1, 6}, 5, true},                         // shotgun, not owned
        {23, 3, {1}, 1, false},                           // pistol
        {23, 3, {}, 3, true},     {1, 1, {1}, 3, false},  // free: 1, 2, 6, 7, 10, 11 become the MP5
        {2, 2, {}, 3, false},     {11, 6, {6}, 3, false}, {13, 7, {}, 3, false}, {60, 10, {10}, 3, false},
        {5, 11, {}, 3, false},    {5, 3, {}, 3, false},  // 3, 4, 5, 8, 9, 12 stay
        {5, 4, {}, 4, false},     {5, 5, {}, 5, false},   {5, 8, {}, 8, false},  {5, 9, {}, 9, false},
        {5, 12, {}, 12, false},   {0, 6, {6}, 3, false},  // outside 1..60 no weapon is required: the free rule
        {61, 4, {}, 4, false},
    };
    for (const Case& c : cases) {
        // Captures the case by reference, which holds because it is used within the same pass of
        // the loop.
        const OwnsWeapon owns = [&](int w) { return Contains(c.owned, w); };
        EXPECT_EQ(MissionWeaponId(c.mission, c.weaponId, owns), c.expected) << "mission " << c.mission;
        EXPECT_EQ(RequiredWeaponMissing(c.mission, owns), c.missing) << "mission " << c.mission;
    }
    EXPECT_EQ(MissionWeaponId(8, 4, nullptr), 4);  // no ownership reader: nothing is owned
}

TEST(MissionCatalogue, HudRestrictionsFollowTheMissionType)
{
    struct Case {
        int mission;
        bool hidesSwitch, hidesJoystick, carriesSnipers;
    };
    // Sniper missions hide the switch buttons and the joystick, while shotgun and pistol missions
    // hide just the switch. Mission 61 is outside the campaign and restricts nothing.
    const Case cases[] = {{8, true, true, true},    {59, true, true, true},   {20, true, false, false},
                          {23, true, false, false}, {1, false, false, false}, {60, false, false, false},
                          {61, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(HidesWeaponSwitchButtons(c.mission), c.hidesSwitch) << c.mission;
        EXPECT_EQ(HidesJoystick(c.mission), c.hidesJoystick) << c.mission;
        EXPECT_EQ(CarriesSniperRifles(c.mission), c.carriesSnipers) << c.mission;
    }
}

TEST(MissionCatalogue, BonusColumnPaysTheListedGadgets)
{
    const std::vector<int> oneGrenade{1, 3};
    const std::vector<int> oneAdrenaline{2};
    const std::vector<int> twoAdrenaline{4, 12, 18, 31, 34, 38, 43, 47};
    const std::vector<int> twoGrenades{7, 26, 36, 40, 45, 50, 52, 54, 56, 58, 60};
    for (int m = 1; m <= kMissionCount; ++m) {
        const GadgetBonus b = Bonus(m);
        // Starts from no bonus, so a mission missing from all four lists must pay nothing.
        GadgetBonus expected = kNoBonus;
        if (Contains(oneGrenade, m)) expected = {GadgetKind::Grenade, 1};
        if (Contains(oneAdrenaline, m)) expected = {GadgetKind::Adrenaline, 1};
        if (Contains(twoAdrenaline, m)) expected = {GadgetKind::Adrenaline, 2};
        if (Contains(twoGrenades, m)) expected = {GadgetKind::Grenade, 2};
        EXPECT_EQ(b.kind, expected.kind) << "mission " << m;
        EXPECT_EQ(b.count, expected.count) << "mission " << m;
    }
}

TEST(MissionCatalogue, MissionNumbersOutsideTheCampaignReadAsTheEmptyRow)
{
    // The extreme integers catch a lookup that computes an index before checking the range:
    // INT_MIN - 1 would overflow.
    for (int m : {0, -1, 61, INT_MIN, INT_MAX}) {
        EXPECT_EQ(ObjectiveText(m), "");
        EXPECT_EQ(RequiredWeapon(m), kFreeWeapon);
        EXPECT_EQ(Bonus(m).kind, GadgetKind::None);
        EXPECT_EQ(KillTarget(m), 0);
        EXPECT_TRUE(WaypointGroups(m).empty());
        EXPECT_EQ(ObjectiveCount(m), 0);
        EXPECT_EQ(ClockFactor(m), 1.0);
        EXPECT_EQ(CompletionStatus(m), "Fail");
    }
}

TEST(MissionCatalogue, ClockStartTakesTheChildrenCountedInTheLevel)
{
    EXPECT_EQ(ClockText(ClockStart(ClockStartMinutes(12, 7))), "5:15");
    // The count passed in replaces the table's own: 7 x 0.5 minutes gives 3:30, although mission
    // 40 has nine children in the table.
    EXPECT_EQ(ClockText(ClockStart(ClockStartMinutes(40, 7))), "3:30");
    EXPECT_EQ(ClockText(ClockStart(ClockStartMinutes(5, 6))), "6:00");
    EXPECT_EQ(ClockStartMinutes(61, 3), 3.0);
    // A negative count is held at zero, so the clock cannot start below it.
    EXPECT_EQ(ClockStartMinutes(12, -2), 0.0);
}

TEST(MissionCatalogue, WinningRuleNeedsACampaignMissionHealthAboveOneAndTimeLeft)
{
    EXPECT_EQ(CompletionStatus(1), "Success");
    EXPECT_EQ(CompletionStatus(60), "Success");
    EXPECT_TRUE(IsMissionWon(12, 64.0f, "1:20"));
    EXPECT_TRUE(IsMissionWon(12, 1.5f, "0:01"));
    // Health must be strictly above 1: 1.5 wins with one second left, while exactly 1 loses with
    // plenty of time.
    EXPECT_FALSE(IsMissionWon(12, 1.0f, "1:20"));
    EXPECT_FALSE(IsMissionWon(12, 100.0f, "0:00"));
    EXPECT_FALSE(IsMissionWon(61, 100.0f, "1:20"));
}

}  // namespace
}  // namespace sl
