#pragma once

#include <charconv>
#include <chrono>
#include <compare>
#include <optional>
#include <string_view>

namespace sl {

// A day on the device's local calendar; the game never looks at the time of day.
// Members in this order so that the default comparison is year, then month, then day.
struct LocalDate {
    int year = 0;
    int month = 0;
    int day = 0;

    friend constexpr auto operator<=>(const LocalDate&, const LocalDate&) = default;
};

// "YYYY-MM-DD" exactly (the form of the scenario runner's --date); nothing for any other
// text or for a day the calendar does not have.
inline std::optional<LocalDate> ParseLocalDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto field = [&](std::size_t at, std::size_t length, int& out) {
        const char* first = text.data() + at;
        const char* last = first + length;
        auto [end, error] = std::from_chars(first, last, out);
        return error == std::errc{} && end == last && *first != '-' && *first != '+';
    };
    LocalDate date;
    if (!field(0, 4, date.year) || !field(5, 2, date.month) || !field(8, 2, date.day)) return std::nullopt;
    const std::chrono::year_month_day calendar{std::chrono::year{date.year},
                                               std::chrono::month{static_cast<unsigned>(date.month)},
                                               std::chrono::day{static_cast<unsigned>(date.day)}};
    if (!calendar.ok()) return std::nullopt;
    return date;
}

// Calendar days from `from` to `to`; negative when `to` comes first.
inline int DaysBetween(const LocalDate& from, const LocalDate& to)
{
    auto days = [](const LocalDate& d) { return std::chrono::sys_days{std::chrono::year{d.year} / d.month / d.day}; };
    return static_cast<int>((days(to) - days(from)).count());
}

}  // namespace sl
