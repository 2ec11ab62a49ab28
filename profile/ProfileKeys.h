#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/PreferencesStore.h"

namespace sl {

// The profile's key names, so game code never retypes a key string.
namespace keys {
inline constexpr char Gold[] = "Gold";
inline constexpr char MissionId[] = "MissionId";
inline constexpr char UnlockedMissions[] = "UnlockedMissions";
inline constexpr char WeaponId[] = "WeaponId";
inline constexpr char Grenade[] = "Grenade";
inline constexpr char Adrenaline[] = "Adrenaline";
inline constexpr char UserRank[] = "UserRank";
inline constexpr char UserName[] = "UserName";
inline constexpr char WelcomeMenu[] = "WelcomeMenu";
inline constexpr char RewardsMenu[] = "RewardsMenu";
inline constexpr char Date[] = "Date";
inline constexpr char Day[] = "Day";
inline constexpr char RateUs[] = "RateUs";
inline constexpr char Music[] = "Music";
inline constexpr char Sound[] = "Sound";
inline constexpr char Sensitivity[] = "Sensitivity";
inline constexpr char AutoFire[] = "AutoFire";
inline constexpr char GraphicsQuality[] = "GraphicsQuality";
}  // namespace keys

// The profile key of weapon n: "Weapon7", no leading zero.
std::string WeaponKey(int number);

// The profile key of day n's reward flag: "Day3 Reward", one blank before "Reward".
std::string DayRewardKey(int day);

// One row of the key table: the key, and the default every reader passes; the default's
// alternative is the key's type.
struct ProfileKey {
    std::string_view key;
    std::variant<int, float, std::string_view> defaultValue;
};

// Every key of the profile, the Weapon and Day-reward families spelled out.
std::span<const ProfileKey> ProfileKeyTable();

// The row of `key`, or nullptr for a key that is not in the profile.
const ProfileKey* FindProfileKey(std::string_view key);

// Reads `key` with the default of its row. A key outside the table, or read with another
// type than its row's, reads with the store's own default (0, 0, "").
int ProfileInt(const PreferencesStore& prefs, std::string_view key);
float ProfileFloat(const PreferencesStore& prefs, std::string_view key);
std::string ProfileString(const PreferencesStore& prefs, std::string_view key);

// `value` + `amount`, held at the limits of int: a counter near the top (an edited profile)
// stays there instead of wrapping round to a negative balance.
int SaturatingAdd(int value, long long amount);
// Adds `amount` to the int `key` (read with its row's default), saturating; the new value.
int AddToProfileInt(PreferencesStore& prefs, std::string_view key, long long amount);

}  // namespace sl
