#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace sl {

// A stretch of label text with one look. Sizes are fractions of the label's
// own size; a colour of nothing is the label's colour.
struct TextRun {
    std::u32string text;
    float size = 1.0f;
    std::optional<Color> color;
    bool bold = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits label text on the tags the game writes: <size=N> (N per cent of the
// label's size), <color=#RRGGBB> or <color=#RRGGBBAA>, <b>, and their closing
// tags. Anything else, a malformed tag included, is shown as it is written;
// invalid UTF-8 shows as U+FFFD.
std::vector<TextRun> ParseMarkup(std::string_view text);

// The text without its tags, as the player reads it.
std::u32string PlainText(const std::vector<TextRun>& runs);

}  // namespace sl
