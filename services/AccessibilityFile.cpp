/*
 * Turns the accessibility settings into lines of text and back, and keeps one copy in memory that
 * answers every query. Construction reads the file once through Parse, which collects complaints
 * instead of failing, so a damaged file still yields usable settings. Change replaces the copy in
 * memory first and then rewrites the whole file through Format, adding the lines Parse did not
 * recognise. Complaints from both reading and writing gather in one list until the caller takes
 * them.
 */
#include "services/AccessibilityFile.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "services/DataFolder.h"
#include "services/RegularFile.h"

namespace sl {
namespace {

constexpr std::size_t kMaxBytes = 64 * 1024;  // a few lines; anything larger is not this file

std::string_view Trim(std::string_view text)
{
    // The carriage return counts as blank, so a file with Windows line endings parses the same as
    // one without.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<bool> OnOff(std::string_view value)
{
    if (value == "on") return true;
    if (value == "off") return false;
    return std::nullopt;
}

// The whole value must be a number: "125%" stops the conversion at the percent sign, before the
// end, and is refused, as is an empty value.
std::optional<int> TextSize(std::string_view value)
{
    int percent = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    if (!AccessibilitySettings::IsTextSize(percent)) return std::nullopt;
    return percent;
}

}  // namespace

AccessibilityFile::Parsed AccessibilityFile::Parse(std::string_view text, const std::string& fileName)
{
    Parsed parsed;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // On a last line without a newline, end is npos and substr takes all that remains.
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        const auto equals = line.find('=');
        // Without an equals sign the whole line becomes the key, so a bare "textSize" is reported
        // as a bad value rather than as an unknown line.
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? "" : Trim(line.substr(equals + 1));
        if (key == "textSize") {
            if (auto percent = TextSize(value))
                parsed.settings.textSize = *percent;
            else
                parsed.problems.push_back(where + "textSize must be 100, 125 or 150; it stays at 100");
        } else if (key == "soundCaptions") {
            if (auto on = OnOff(value))
                parsed.settings.soundCaptions = *on;
            else
                parsed.problems.push_back(where + "soundCaptions must be on or off; captions stay off");
        } else {
            parsed.problems.push_back(where + "not a setting of this file; the line is kept as it is");
            // Keeps the untrimmed line, without its newline, which Format puts back.
            parsed.keptLines.emplace_back(raw);
        }
    }
    return parsed;
}

std::string AccessibilityFile::Format(const AccessibilitySettings& settings, const std::vector<std::string>& keptLines)
{
    std::string text = "# Strikeline: text size (100, 125 or 150 per cent) and sound captions (on or off)\n";
    text += "textSize = " + std::to_string(settings.textSize) + "\n";
    text += std::string("soundCaptions = ") + (settings.soundCaptions ? "on" : "off") + "\n";
    for (const std::string& line : keptLines) text += line + "\n";
    return text;
}

AccessibilityFile::AccessibilityFile(std::string folder) : folder_(std::move(folder))
{
    regular_file::Read read = regular_file::ReadWhole(Path(), kMaxBytes, regular_file::Links::Follow);
    if (!read.bytes) {
        // A missing file is the normal first run and is not reported; other read failures are.
        if (!read.missing) problems_.push_back(read.error + "; the accessibility settings stay at their defaults");
        return;
    }
    Parsed parsed = Parse(*read.bytes, Path());
    settings_ = parsed.settings;
    keptLines_ = std::move(parsed.keptLines);
    problems_ = std::move(parsed.problems);
}

void AccessibilityFile::Change(const AccessibilitySettings& settings)
{
    settings_ = settings;
    std::error_code error;
    // The error is not checked here: if the folder cannot be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(folder_, error);
    DataFolder folder(folder_);
    const bool written = folder.WriteText(std::string("/") + kFileName, Format(settings_, keptLines_));
    // Said once: a player changing several settings in a read-only folder needs one line, not many.
    if (!written && !writeFailed_)
        problems_.push_back(Path() + ": cannot be written; the accessibility settings hold until the game closes");
    // A successful write clears the flag, so a later failure is reported again.
    writeFailed_ = !written;
}

}  // namespace sl
