#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace sl {

// A stretch of label text with one look. A size is in the label's units (canvas
// units), 0 the label's own; a colour of nothing is the label's colour.
struct TextRun {
    std::u32string text;
    float size = 0.0f;
    std::optional<Color> color;
    bool bold = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits label text on the tags the game writes: <size=N> (a text size of N, in
// the label's units, from 1 to 1000), <color=#RRGGBB> or <color=#RRGGBBAA>, <b>, and their closing
// tags. Anything else, a malformed tag included, is shown as it is written;
// invalid UTF-8 shows as U+FFFD.
std::vector<TextRun> ParseMarkup(std::string_view text);

// The text without its tags, as the player reads it.
std::u32string PlainText(const std::vector<TextRun>& runs);

}  // namespace sl
