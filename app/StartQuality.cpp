/*
 * Settles the graphics level a run starts with, trying the cheapest source first: the stored
 * choice, then a three-line text memo, then a measurement through the caller's callback. A
 * measured level is written back, so a later start on the same renderer can skip the measuring.
 */
#include "app/StartQuality.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "menus/SettingsMenu.h"

namespace sl {

namespace {

constexpr char kMemoHeading[] = "strikeline graphics 1";

}  // namespace

std::optional<QualityMemo> ReadQualityMemo(const std::string& path)
{
    std::ifstream in(path);
    std::string heading, renderer, level;
    if (!std::getline(in, heading) || heading != kMemoHeading) return std::nullopt;
    if (!std::getline(in, renderer) || !std::getline(in, level)) return std::nullopt;
    std::istringstream number(level);
    QualityMemo memo{renderer, 0};
    // Blanks after the number are skipped and anything else refuses the memo: "2 " reads as 2,
    // "2x" does not.
    if (!(number >> memo.level) || !(number >> std::ws).eof()) return std::nullopt;
    // A number that matches no step counts as no memo, which sends StartQuality on to measure.
    for (const QualityStep& step : kQualitySteps)
        if (step.level == memo.level) return memo;
    return std::nullopt;
}

bool WriteQualityMemo(const std::string& path, const QualityMemo& memo)
{
    // Written aside and renamed: a game ended half-way leaves the old memo or none.
    const std::string aside = path + ".part";
    {
        std::ofstream out(aside, std::ios::trunc);
        out << kMemoHeading << "\n" << memo.renderer << "\n" << memo.level << "\n";
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(aside, path, error);
    return !error;
}

int PickQuality(const std::function<double(int level)>& viewMs)
{
    int picked = kQualitySteps[0].level;
    for (const QualityStep& step : kQualitySteps) {
        // 12.0 - 2.0 leaves the view 10 ms: steps measured at 4, 9 and 13 ms pick the second.
        if (viewMs(step.level) > kMissionFrameBudgetMs - kBesideTheViewMs) break;
        picked = step.level;
    }
    return picked;
}

int StartQuality(const std::optional<std::string>& chosen, const std::string& memoPath, const std::string& renderer,
                 const std::function<double(int level)>& viewMs)
{
    // A stored name that matches no step falls through to the memo.
    if (chosen)
        if (const QualityStep* step = FindQualityStep(*chosen)) return step->level;
    if (const auto memo = ReadQualityMemo(memoPath); memo && memo->renderer == renderer) return memo->level;
    const int level = PickQuality(viewMs);
    WriteQualityMemo(memoPath, {renderer, level});
    return level;
}

}  // namespace sl
