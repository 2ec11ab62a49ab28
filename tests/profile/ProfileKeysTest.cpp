/*
 * Checks the table of profile keys against a second, hand-written list, and the typed readers that
 * fall back to the table's defaults. ExpectedKeys supplies key, type and default together; one
 * test compares it with the table, another reads each key through a fresh SQLite store. The
 * remaining tests use an in-memory store for written values and unknown keys, or no store at all
 * for key spelling and saturating addition. A key added to the table must be added to the list
 * here too.
 */
#include "profile/ProfileKeys.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <variant>

#include "services/SqlitePreferences.h"
#include "tests/support/MemoryPreferences.h"
#include "tests/support/TempFolder.h"

namespace sl {
namespace {

using Default = std::variant<int, float, std::string>;

// The profile's keys and defaults, restated independently of the table under test.
struct ExpectedKey {
    std::string key;
    Default value;
};

std::vector<ExpectedKey> ExpectedKeys()
{
    std::vector<ExpectedKey> rows = {
        {"Gold", 0},
        {"MissionId", 1},
        {"UnlockedMissions", 1},
        {"WeaponId", 3},
        {"Grenade", 0},
        {"Adrenaline", 0},
        {"UserRank", 0},
        {"UserName", "ENTER YOUR NAME:"},
        {"WelcomeMenu", "NotShowed"},
        {"RewardsMenu", "NotShowed"},
        {"Date", 0},
        {"Day", 0},
        {"RateUs", "NotRated"},
        {"Music", 1.0f},
        {"Sound", 1.0f},
        {"Sensitivity", 1.0f},
        {"AutoFire", "On"},
        {"GraphicsQuality", "Ultra"},
    };
    for (int n = 1; n <= 12; ++n) rows.push_back({"Weapon" + std::to_string(n), "Locked"});
    for (int n = 1; n <= 7; ++n) rows.push_back({"Day" + std::to_string(n) + " Reward", "NotReceived"});
    return rows;
}

// The type argument is the variant's index: 0 for int, 1 for float, otherwise string. The result
// holds the same alternative, so comparing it with the expected value checks type and value at
// once.
Default ReadWithTableDefault(const PreferencesStore& prefs, const std::string& key, size_t type)
{
    if (type == 0) return ProfileInt(prefs, key);
    if (type == 1) return ProfileFloat(prefs, key);
    return ProfileString(prefs, key);
}

TEST(ProfileKeys, TableHoldsExactlyTheProfileKeysWithTheirTypes)
{
    std::set<std::string> tableKeys;
    for (const ProfileKey& row : ProfileKeyTable()) {
        // The insertion reports false for a key already present, which is how a duplicate row
        // shows up.
        EXPECT_TRUE(tableKeys.insert(std::string(row.key)).second) << "twice: " << row.key;
    }
    const auto expectedKeys = ExpectedKeys();
    // Equal sizes together with each expected key being found mean the table has no key beyond the
    // list.
    EXPECT_EQ(tableKeys.size(), expectedKeys.size());
    for (const ExpectedKey& expected : expectedKeys) {
        const ProfileKey* row = FindProfileKey(expected.key);
        ASSERT_NE(row, nullptr) << expected.key;
        EXPECT_EQ(row->defaultValue.index(), expected.value.index()) << expected.key;
    }
}

TEST(ProfileKeys, EveryKeyReadsItsDefaultOnAFreshStore)
{
    test::TempFolder folder;
    // Declared after the folder, so the store is destroyed before the folder that holds its file.
    SqlitePreferences prefs(folder.File("profile.db"));
    for (const ExpectedKey& expected : ExpectedKeys())
        EXPECT_EQ(ReadWithTableDefault(prefs, expected.key, expected.value.index()), expected.value) << expected.key;
}

TEST(ProfileKeys, WrittenValueWinsOverTheDefault)
{
    test::MemoryPreferences prefs;
    prefs.SetInt(keys::MissionId, 12);
    prefs.SetFloat(keys::Music, 0.25f);
    // Written through the key builders and read back below by literal name, so a change in the
    // builders' spelling cannot cancel itself out.
    prefs.SetString(WeaponKey(7), "Unlocked");
    prefs.SetString(DayRewardKey(3), "Received");
    EXPECT_EQ(ProfileInt(prefs, keys::MissionId), 12);
    EXPECT_EQ(ProfileFloat(prefs, keys::Music), 0.25f);
    EXPECT_EQ(ProfileString(prefs, "Weapon7"), "Unlocked");
    EXPECT_EQ(ProfileString(prefs, "Day3 Reward"), "Received");
    EXPECT_EQ(ProfileString(prefs, "Day4 Reward"), "NotReceived");
}

TEST(ProfileKeys, WeaponAndDayRewardKeysAreSpelledWithoutLeadingZeros)
{
    EXPECT_EQ(WeaponKey(1), "Weapon1");
    EXPECT_EQ(WeaponKey(12), "Weapon12");
    EXPECT_EQ(DayRewardKey(3), "Day3 Reward");
    for (int n = 1; n <= 12; ++n) EXPECT_NE(FindProfileKey(WeaponKey(n)), nullptr) << n;
    for (int n = 1; n <= 7; ++n) EXPECT_NE(FindProfileKey(DayRewardKey(n)), nullptr) << n;
    // The builder makes a key for a number past the last weapon as well; it is the table lookup
    // that turns it down.
    EXPECT_EQ(FindProfileKey(WeaponKey(13)), nullptr);
    EXPECT_EQ(FindProfileKey("Weapon07"), nullptr);
    EXPECT_EQ(FindProfileKey("Day3Reward"), nullptr);
}

TEST(ProfileKeys, KeyOutsideTheTableReadsTheStoresOwnDefault)
{
    test::MemoryPreferences prefs;
    EXPECT_EQ(ProfileInt(prefs, "NoSuchKey"), 0);
    EXPECT_EQ(ProfileString(prefs, "gold"), "");  // keys are case-sensitive
}

TEST(SaturatingAddTest, SumsHoldAtTheLimitsOfInt)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The rows pass each limit by a little and by a lot. Amounts such as 2 to the power of 40 do
    // not fit an int, so narrowing the amount before adding would give a wrong sum. The last row
    // crosses the whole range without saturating.
    const struct {
        int value;
        long long amount;
        int sum;
    } cases[] = {
        {335, 345, 680},      {kMax - 10, 250, kMax}, {kMax, 1, kMax},
        {kMin + 1, -5, kMin}, {0, 1LL << 40, kMax},   {kMax, std::numeric_limits<long long>::min(), kMin},
        {kMin, kMax, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
}

}  // namespace
}  // namespace sl
