#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sl {

// What this machine was measured to hold, kept beside the profile: the GL renderer it was
// measured on and the quality level picked.
struct QualityMemo {
    std::string renderer;
    int level = 0;
};

inline constexpr char kQualityMemoFile[] = "graphics.txt";
// A mission frame at the picked level fits this on the machine.
inline constexpr double kMissionFrameBudgetMs = 12.0;
// Of the budget, what the interface, the present and the game's own step take beside the
// 3D view (on a software rasteriser with two threads at 1280x720: about 1.2, 0.4 and 0.3 ms).
inline constexpr double kBesideTheViewMs = 2.0;

// Nothing when the file is missing or not a memo this game wrote.
std::optional<QualityMemo> ReadQualityMemo(const std::string& path);
bool WriteQualityMemo(const std::string& path, const QualityMemo& memo);

// The highest of the settings' steps whose 3D view, measured by `viewMs(level)`, fits
// the budget with room for the interface; the lowest step when none does. Steps are
// measured from the cheapest up and the first that does not fit ends the search.
int PickQuality(const std::function<double(int level)>& viewMs);

// The level the platform starts at. A quality the player chose in the settings (the
// stored "GraphicsQuality", when there is one) wins; otherwise the memo's level, when it
// was measured on this `renderer`; otherwise a fresh measurement, kept in the memo.
int StartQuality(const std::optional<std::string>& chosen, const std::string& memoPath, const std::string& renderer,
                 const std::function<double(int level)>& viewMs);

}  // namespace sl
