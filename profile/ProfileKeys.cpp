/*
 * Gives saved settings and progress one table of defaults. The typed readers look a key up there
 * and pass its default to the store along with the key, so callers need not know it.
 * AddToProfileInt builds on the same reader and writes the sum back.
 */
#include "profile/ProfileKeys.h"

#include <algorithm>
#include <limits>

namespace sl {

namespace {

using namespace std::string_view_literals;

// The literal's type matters: ProfileFloat finds only a float default, so a plain 1 for Music
// would read as 0 when unset.
constexpr ProfileKey kProfileKeys[] = {
    {keys::Gold, 0},
    {keys::MissionId, 1},
    {keys::UnlockedMissions, 1},
    {"Weapon1", "Locked"sv},
    {"Weapon2", "Locked"sv},
    {"Weapon3", "Locked"sv},
    {"Weapon4", "Locked"sv},
    {"Weapon5", "Locked"sv},
    {"Weapon6", "Locked"sv},
    {"Weapon7", "Locked"sv},
    {"Weapon8", "Locked"sv},
    {"Weapon9", "Locked"sv},
    {"Weapon10", "Locked"sv},
    {"Weapon11", "Locked"sv},
    {"Weapon12", "Locked"sv},
    {keys::WeaponId, 3},
    {keys::Grenade, 0},
    {keys::Adrenaline, 0},
    {keys::UserRank, 0},
    {keys::UserName, "ENTER YOUR NAME:"sv},
    {keys::WelcomeMenu, "NotShowed"sv},
    {keys::RewardsMenu, "NotShowed"sv},
    {keys::Date, 0},  // the store's own default for a missing int
    {keys::Day, 0},
    {"Day1 Reward", "NotReceived"sv},
    {"Day2 Reward", "NotReceived"sv},
    {"Day3 Reward", "NotReceived"sv},
    {"Day4 Reward", "NotReceived"sv},
    {"Day5 Reward", "NotReceived"sv},
    {"Day6 Reward", "NotReceived"sv},
    {"Day7 Reward", "NotReceived"sv},
    {keys::RateUs, "NotRated"sv},
    {keys::Music, 1.0f},
    {keys::Sound, 1.0f},
    {keys::Sensitivity, 1.0f},
    {keys::AutoFire, "On"sv},
    {keys::GraphicsQuality, "Ultra"sv},
};

// An unknown key and a default of another type both end in the fallback.
template <class T>
T DefaultOf(std::string_view key, T fallback)
{
    const ProfileKey* row = FindProfileKey(key);
    if (!row) return fallback;
    const T* value = std::get_if<T>(&row->defaultValue);
    return value ? *value : fallback;
}

}  // namespace

// Must spell the keys as the table does; a number outside 1 to 12 matches no row.
std::string WeaponKey(int number) { return "Weapon" + std::to_string(number); }

std::string DayRewardKey(int day) { return "Day" + std::to_string(day) + " Reward"; }

std::span<const ProfileKey> ProfileKeyTable() { return kProfileKeys; }

// The row lives in a static table, so the pointer stays valid; null means no such key.
const ProfileKey* FindProfileKey(std::string_view key)
{
    for (const ProfileKey& row : kProfileKeys)
        if (row.key == key) return &row;
    return nullptr;
}

int ProfileInt(const PreferencesStore& prefs, std::string_view key)
{
    return prefs.GetInt(std::string(key), DefaultOf(key, 0));
}

float ProfileFloat(const PreferencesStore& prefs, std::string_view key)
{
    return prefs.GetFloat(std::string(key), DefaultOf(key, 0.0f));
}

std::string ProfileString(const PreferencesStore& prefs, std::string_view key)
{
    return prefs.GetString(std::string(key), std::string(DefaultOf(key, std::string_view{})));
}

// Stops at the int limits instead of wrapping: 2147483000 plus 1000 gives 2147483647.
int SaturatingAdd(int value, long long amount)
{
    constexpr long long kLow = std::numeric_limits<int>::min();
    constexpr long long kHigh = std::numeric_limits<int>::max();
    // Clamp the amount first, so the sum itself cannot overflow a long long.
    const long long sum = value + std::clamp(amount, kLow - kHigh, kHigh - kLow);
    return static_cast<int>(std::clamp(sum, kLow, kHigh));
}

int AddToProfileInt(PreferencesStore& prefs, std::string_view key, long long amount)
{
    // An unset key counts from its default, so adding 1 to an unset MissionId stores 2.
    const int value = SaturatingAdd(ProfileInt(prefs, key), amount);
    prefs.SetInt(std::string(key), value);
    return value;
}

}  // namespace sl
