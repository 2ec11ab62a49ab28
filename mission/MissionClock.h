#pragma once

// The mission clock, as plain values. The clock label is state (the HUD and the
// mission manager read it back), so text and numbers convert both ways.
//
// The clock starts at exactly f x c minutes and is written minutes, ":", two-digit
// seconds: 5.25 minutes is "5:15", never "5:25" (the digits after the point are not seconds).

#include <optional>
#include <string>
#include <string_view>

namespace sl {

struct ClockTime {
    int minutes = 0;
    int seconds = 0;
    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

inline constexpr std::string_view kClockOver = "0:00";

// A clock of the given length in minutes, to the nearest second; negative lengths give 0:00.
ClockTime ClockStart(double minutes);

// minutes, ":0" or ":" (one-digit or longer seconds), seconds.
std::string ClockText(ClockTime clock);

// "m:ss" read back into numbers; nullopt unless both sides are plain decimal digits.
std::optional<ClockTime> ParseClock(std::string_view text);

// One UpdateTime step: 0 seconds borrows a minute as 60, then one second goes. The HUD
// stops ticking at "0:00"; a tick of 0:00 (or of anything below it) stays 0:00.
ClockTime Tick(ClockTime clock);

bool IsClockOver(std::string_view text);  // reads exactly "0:00"

// The last-minute cue: the label's first character, read as a digit, is 0.
// A label that does not start with a digit never cues.
bool IsLastMinute(std::string_view text);

}  // namespace sl
