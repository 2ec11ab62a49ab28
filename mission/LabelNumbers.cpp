#include "mission/LabelNumbers.h"

#include <charconv>

namespace sl {

namespace {

// The whole text as a decimal int ("-3" included), or nothing.
std::optional<int> WholeInt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The decimal int the text starts with; 0 when it starts with none.
int LeadingInt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} ? value : 0;
}

}  // namespace

int KillCount(std::string_view killLabel) { return WholeInt(killLabel.substr(0, killLabel.find(' '))).value_or(0); }

int RowValue(std::string_view rowLabel)
{
    const std::size_t equals = rowLabel.find('=');
    if (equals == std::string_view::npos) return 0;
    const std::string_view rest = rowLabel.substr(equals + 1);
    return rest.empty() ? 0 : WholeInt(rest.substr(1)).value_or(0);
}

int TotalValue(std::string_view totalLabel) { return LeadingInt(totalLabel); }

std::optional<int> ClockField(std::string_view field)
{
    if (field.empty() || field.front() == '-') return std::nullopt;
    return WholeInt(field);
}

}  // namespace sl
