/*
 * Turns the text of a settings file into a GameSettings, or into one error that names the place.
 * Parse splits the text into lines, looks each key up in the table from Keys() and runs that
 * entry's Apply, which checks the value and stores it in the settings. The position of a key in
 * the table is also its position in seenAt, which is how repeated and missing keys are found. The
 * first error ends the parse and no settings are returned, so a half-filled GameSettings does not
 * get out.
 */
#include "services/SettingsFile.h"

#include <arpa/inet.h>

#include <array>
#include <cstdlib>
#include <functional>

#include "platform/Utf8.h"
#include "services/TextFile.h"

namespace sl {

namespace {

// The result is a view into the argument and lives no longer than it. Dropping "\r" lets files
// with CRLF line ends parse: "ads = on\r" becomes "ads = on".
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kBlank = " \t\r";
    const auto first = text.find_first_not_of(kBlank);
    // A blank text must leave here, since substr would throw on npos as a start.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// Plain ASCII ranges, so the answer does not depend on the locale and bytes of 0x80 and above are
// refused.
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True for an empty text, so a caller that needs at least one character has to test for that
// itself.
bool AllOf(std::string_view text, const std::function<bool(char)>& accept)
{
    for (char c : text)
        if (!accept(c)) return false;
    return true;
}

bool IsAppKey(std::string_view v) { return v.size() == 8 && AllOf(v, IsHex); }

// Dotted package identifiers of the store: letters, digits, "_" and ".".
bool IsPackageId(std::string_view v)
{
    return !v.empty() && AllOf(v, [](char c) { return IsAlnum(c) || c == '_' || c == '.'; });
}

// Printable UTF-8 text without control characters.
bool IsText(std::string_view v)
{
    // The cast matters where char is signed: the bytes of a non-ASCII letter would be negative and
    // fail the comparison with 0x20.
    return !v.empty() && IsValidUtf8(v) &&
           AllOf(v, [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; });
}

// A DNS name: dot-separated labels of letters, digits and inner hyphens, each 1 to 63 long.
bool IsDnsName(std::string_view host)
{
    if (host.empty() || host.size() > 253) return false;
    while (true) {
        const auto dot = host.find('.');
        const std::string_view label = host.substr(0, dot);
        // An empty label covers a leading dot, two dots in a row and a trailing dot: "a.b." leaves
        // an empty rest after its last dot and is refused.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        if (!AllOf(label, [](char c) { return IsAlnum(c) || c == '-'; })) return false;
        if (dot == std::string_view::npos) return true;
        host.remove_prefix(dot + 1);
    }
}

bool IsIpLiteral(std::string_view host, int family)
{
    // Sized for IPv6, the larger of the two families, so an IPv4 result fits as well.
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(family, std::string(host).c_str(), address) == 1;
}

// A host name, an IPv4 address, or an IPv6 address in brackets. All digits and dots is an
// IPv4 address or nothing: "1.2.3.400" is no name.
bool IsHost(std::string_view host)
{
    // A lone "[" does not end with "]", so at least two characters are there when the brackets are
    // cut off: "[::1]" is checked as "::1".
    if (host.starts_with('[')) return host.ends_with(']') && IsIpLiteral(host.substr(1, host.size() - 2), AF_INET6);
    // An empty host also passes AllOf and is then refused by inet_pton.
    if (AllOf(host, [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) return IsIpLiteral(host, AF_INET);
    return IsDnsName(host);
}

bool IsUnitId(std::string_view v)
{
    return !v.empty() && AllOf(v, [](char c) { return IsAlnum(c) || c == '_' || c == '-' || c == '.' || c == '/'; });
}

using Apply = std::function<std::optional<std::string>(GameSettings&, std::string_view)>;

struct Key {
    std::string_view name;
    Apply apply;            // an error text when the value does not fit
    bool optional = false;  // may be left out: the setting keeps its default
};

// Makes the Apply for a string setting: the field is written only after the check accepts the
// value. The lambda keeps the `expected` pointer, not a copy of its text, so pass a string literal
// or something else that lasts as long as the table.
template <class Check>
Apply Text(std::string GameSettings::*field, Check check, const char* expected)
{
    return [field, check, expected](GameSettings& s, std::string_view v) -> std::optional<std::string> {
        if (!check(v)) return std::string("expected ") + expected;
        s.*field = std::string(v);
        return std::nullopt;
    };
}

// Exactly one package a shipped promotion picture: a missing one would leave a
// picture that opens nothing, an extra one a game no picture stands for.
std::optional<std::string> ApplyPackages(GameSettings& s, std::string_view v)
{
    static const std::string kExpected =
        "expected " + std::to_string(GameSettings::kPromotedGameCount) + " package identifiers separated by commas";
    // The list is filled while the items are still being checked, so after an error it may hold
    // some of them; Parse then drops the whole settings object.
    s.promotedPackages.clear();
    while (true) {
        const auto comma = v.find(',');
        const std::string_view item = Trim(v.substr(0, comma));
        // An empty item fails here, so "a,,b" and a trailing comma are errors rather than being
        // skipped.
        if (!IsPackageId(item)) return kExpected;
        s.promotedPackages.emplace_back(item);
        if (comma == std::string_view::npos) break;
        v.remove_prefix(comma + 1);
    }
    if (s.promotedPackages.size() != GameSettings::kPromotedGameCount) return kExpected;
    return std::nullopt;
}

// Seconds of a web time-out: more than 0, at most an hour.
Apply Seconds(float GameSettings::*field)
{
    return [field](GameSettings& s, std::string_view v) -> std::optional<std::string> {
        const std::string text(v);
        char* end = nullptr;
        const float seconds = std::strtof(text.c_str(), &end);
        // `end` must reach the end of the text, so "5s" is refused. The range is written as a
        // negated condition because comparisons with NaN are false: "nan" is refused this way, and
        // "inf" by the upper bound.
        if (text.empty() || end != text.c_str() + text.size() || !(seconds > 0.0f && seconds <= 3600.0f))
            return "expected seconds, more than 0 and at most 3600";
        s.*field = seconds;
        return std::nullopt;
    };
}

std::optional<std::string> ApplyAds(GameSettings& s, std::string_view v)
{
    if (v != "on" && v != "off") return "expected on or off";
    s.adsEnabled = v == "on";
    return std::nullopt;
}

// Must equal the number of entries in Keys(). With a larger number the table would end in entries
// that have an empty name and no Apply, and Parse would report a missing key "".
constexpr std::size_t kKeyCount = 11;
// Enough for any address, name or list the game ships with.
constexpr std::size_t kLongestValue = 512;
constexpr const char* kWebOrigin = "http:// or https:// and a host, nothing after it";

// Built on the first call and shared afterwards. A new setting needs an entry here and a higher
// kKeyCount; unless it is marked optional, files without it stop loading.
const std::array<Key, kKeyCount>& Keys()
{
    static const std::array<Key, kKeyCount> keys{{
        {"adAppKey", Text(&GameSettings::adAppKey, IsAppKey, "8 hexadecimal digits")},
        {"nativeAdUnitId", Text(&GameSettings::nativeAdUnitId, IsUnitId, "an ad unit identifier")},
        {"promotionServer", Text(&GameSettings::promotionServer, SettingsFile::IsWebOrigin, kWebOrigin)},
        {"storeAddress", Text(&GameSettings::storeAddress, SettingsFile::IsWebOrigin, kWebOrigin)},
        {"packageId", Text(&GameSettings::packageId, IsPackageId, "a package identifier")},
        {"developerName", Text(&GameSettings::developerName, IsText, "a name")},
        {"promotedPackages", ApplyPackages},
        {"ads", ApplyAds},
        {"webConnectTimeout", Seconds(&GameSettings::webConnectTimeout), true},
        {"webTimeout", Seconds(&GameSettings::webTimeout), true},
        {"webLowSpeedTime", Seconds(&GameSettings::webLowSpeedTime), true},
    }};
    return keys;
}

}  // namespace

bool SettingsFile::IsWebOrigin(std::string_view address)
{
    std::string_view rest;
    if (address.starts_with("https://"))
        rest = address.substr(8);
    else if (address.starts_with("http://"))
        rest = address.substr(7);
    else
        return false;
    // An IPv6 literal holds colons of its own; the port's comes after its bracket.
    const auto close = rest.starts_with('[') ? rest.find(']') : 0;
    if (close == std::string_view::npos) return false;
    // For "[::1]:8080" the search starts at the bracket, index 4, and finds the colon at 5; for a
    // plain host it starts at 0. A path or a trailing slash stays in the host or the port, and
    // neither accepts "/".
    const auto colon = rest.find(':', close);
    if (!IsHost(rest.substr(0, colon))) return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = rest.substr(colon + 1);
    // At most five digits, so stoi gets no more than 99999 and cannot overflow; the range test
    // below then drops 0 and anything above 65535.
    if (port.empty() || port.size() > 5 || !AllOf(port, [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int number = std::stoi(std::string(port));
    return number >= 1 && number <= 65535;
}

SettingsFile::Result SettingsFile::Parse(std::string_view text, const std::string& fileName)
{
    GameSettings settings;
    // The line on which each key was found; 0 means not yet, which works because lines count from
    // 1.
    std::array<int, kKeyCount> seenAt{};
    const auto fail = [&](int line, const std::string& reason) {
        return Result{std::nullopt, fileName + ":" + std::to_string(line) + ": " + reason};
    };

    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // The last line may lack its newline; the whole rest is then removed, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A "#" counts as a comment only at the start of a line; after a value it is part of that
        // value.
        if (line.empty() || line.front() == '#') continue;

        // The first "=" splits the line, so a value may hold others. An empty value gets through
        // here and is refused by the key's own check.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return fail(lineNumber, "expected key = value");
        const std::string_view name = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (value.size() > kLongestValue)
            return fail(lineNumber,
                        "\"" + std::string(name) + "\": longer than " + std::to_string(kLongestValue) + " bytes");

        std::size_t index = 0;
        while (index < Keys().size() && Keys()[index].name != name) ++index;
        if (index == Keys().size()) return fail(lineNumber, "unknown key \"" + std::string(name) + "\"");
        if (seenAt[index])
            return fail(lineNumber,
                        "\"" + std::string(name) + "\" again (first on line " + std::to_string(seenAt[index]) + ")");
        seenAt[index] = lineNumber;
        if (auto error = Keys()[index].apply(settings, value))
            return fail(lineNumber, "\"" + std::string(name) + "\": " + *error);
    }
    // Runs after the last line, so the error carries no line number; of several missing keys, the
    // first in table order is reported.
    for (std::size_t i = 0; i < Keys().size(); ++i)
        if (!seenAt[i] && !Keys()[i].optional)
            return Result{std::nullopt, fileName + ": missing key \"" + std::string(Keys()[i].name) + "\""};
    return Result{settings, {}};
}

SettingsFile::Result SettingsFile::Read(const std::string& path)
{
    TextFile file = TextFile::Read(path);
    // The error goes on as TextFile gave it, with no line added.
    if (!file.text) return Result{std::nullopt, file.error};
    return Parse(*file.text, path);
}

std::string SettingsFile::DefaultPath(const std::string& assetsFolder)
{
    // A variable that is set but empty counts as not set.
    if (const char* path = std::getenv("STRIKELINE_SETTINGS"); path && *path) return path;
    return assetsFolder + "/settings.conf";
}

}  // namespace sl
