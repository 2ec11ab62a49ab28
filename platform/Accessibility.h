#pragma once

#include <array>

namespace sl {

// How the player wants the game to reach them: the size of the UI's text and whether the
// sounds that matter are also written on the screen. Kept by the platform with the desktop's
// other settings, not in the profile.
struct AccessibilitySettings {
    static constexpr std::array<int, 3> kTextSizes = {100, 125, 150};  // per cent of the text's own size

    int textSize = 100;
    bool soundCaptions = false;

    float TextScale() const { return static_cast<float>(textSize) / 100.0f; }
    static bool IsTextSize(int percent)
    {
        for (int size : kTextSizes)
            if (size == percent) return true;
        return false;
    }
    bool operator==(const AccessibilitySettings&) const = default;
};

class AccessibilityStore {
public:
    virtual ~AccessibilityStore() = default;

    virtual const AccessibilitySettings& Current() const = 0;
    // Takes the settings at once; they are kept for the next start when the store can write.
    virtual void Change(const AccessibilitySettings& settings) = 0;
};

}  // namespace sl
