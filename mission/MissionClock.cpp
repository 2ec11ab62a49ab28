/*
 * Does the arithmetic behind the mission clock: a length in minutes becomes whole minutes and
 * seconds, goes to label text and back, and loses one second per tick.
 */
#include "mission/MissionClock.h"

#include "mission/LabelNumbers.h"

#include <cmath>

namespace sl {

ClockTime ClockStart(double minutes)
{
    if (!(minutes > 0.0)) return {};
    // Rounding the total before splitting it keeps the seconds in 0..59: 1.999 minutes is 119.94
    // seconds, so 120 and 2:00, not 1:60.
    const long long total = std::llround(minutes * 60.0);
    return {static_cast<int>(total / 60), static_cast<int>(total % 60)};
}

std::string ClockText(ClockTime clock)
{
    const char* separator = clock.seconds >= 0 && clock.seconds < 10 ? ":0" : ":";
    return std::to_string(clock.minutes) + separator + std::to_string(clock.seconds);
}

std::optional<ClockTime> ParseClock(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto minutes = ClockField(text.substr(0, colon));
    const auto seconds = ClockField(text.substr(colon + 1));
    if (!minutes || !seconds) return std::nullopt;
    return ClockTime{*minutes, *seconds};
}

ClockTime Tick(ClockTime clock)
{
    if (clock.minutes < 0 || (clock.minutes == 0 && clock.seconds <= 0)) return {};
    // 2:00 becomes 1:60 here and leaves as 1:59.
    if (clock.seconds == 0) {
        clock.minutes -= 1;
        clock.seconds = 60;
    }
    clock.seconds -= 1;
    return clock;
}

bool IsClockOver(std::string_view text) { return text == kClockOver; }

bool IsLastMinute(std::string_view text) { return !text.empty() && text.front() == '0'; }

}  // namespace sl
