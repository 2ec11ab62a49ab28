#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/PreferencesStore.h"

namespace sl {

// The player's aim and view settings, kept in the profile beside "Sensitivity". The menus write
// them; the shooter's input, its camera and the desktop's gamepad read them every frame, so a
// change counts at once.
namespace controls {

// A number the player sets with a slider: its key, range and default.
struct Range {
    const char* key;
    float low;
    float high;
    float fallback;
};

inline constexpr Range Sensitivity{"Sensitivity", 0.1f, 3.0f, 1.0f};
// A share of the sensitivity while aiming down the sights.
inline constexpr Range AdsSensitivity{"AdsSensitivity", 0.2f, 2.0f, 1.0f};
// The vertical view angle in degrees; the sights narrow it by the weapon's zoom (1.5x).
inline constexpr Range FieldOfView{"FieldOfView", 60.0f, 110.0f, 75.0f};
// Share of a stick's travel that reads as rest.
inline constexpr Range StickDeadZone{"StickDeadZone", 0.05f, 0.5f, 0.2f};
// How fast a stick turns the view, against the plain speed.
inline constexpr Range LookSpeed{"LookSpeed", 0.25f, 3.0f, 1.0f};

// "On" or "Off".
inline constexpr char InvertMouseY[] = "InvertMouseY";
inline constexpr char InvertStickY[] = "InvertStickY";
// "Hold" (the default) aims while the zoom input is held, "Toggle" on each press.
inline constexpr char AimDownSights[] = "AimDownSights";

// The stored value kept to its range; a missing or non-finite one reads as the default.
inline float Read(const PreferencesStore* prefs, const Range& range)
{
    const float value = prefs ? prefs->GetFloat(range.key, range.fallback) : range.fallback;
    return std::isfinite(value) ? std::clamp(value, range.low, range.high) : range.fallback;
}

inline bool IsOn(const PreferencesStore* prefs, const char* key)
{
    return prefs && prefs->GetString(key, "Off") == "On";
}

inline bool AimToggles(const PreferencesStore* prefs)
{
    return prefs && prefs->GetString(AimDownSights, "Hold") == "Toggle";
}

}  // namespace controls
}  // namespace sl
