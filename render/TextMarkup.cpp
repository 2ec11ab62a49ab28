/*
 * Splits tagged UTF-8 label text into runs of code points that share one look. ParseMarkup goes
 * through the bytes once: at a '<' it offers the text up to the next '>' to ApplyTag, which
 * changes a stack of looks, and what is not taken as a tag is decoded by NextCodePoint and
 * appended under the look on top. The bottom look stays on the stack throughout, so there is
 * always a current one.
 */
#include "render/TextMarkup.h"

#include <charconv>

#include "platform/Utf8.h"

namespace sl {

namespace {

struct Look {
    float size = 0.0f;
    std::optional<Color> color;
    bool bold = false;
};

// The next code point of UTF-8 text, or U+FFFD for each byte that does not begin a valid
// character: the state dump's rule of what is valid, so an overlong form or a surrogate is never
// read as the character it imitates.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const std::size_t length = Utf8CharacterLength(text, i);
    if (length == 0) {
        ++i;
        return U'\uFFFD';
    }
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The mask strips the length bits from the lead byte: for two bytes 0x7F >> 2 is 0x1F, so C3
    // A9 gives 3, then (3 << 6) | 0x29, which is U+00E9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return code;
}

std::optional<float> ParseSize(std::string_view value)
{
    int size = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // from_chars stops at the first character that is no digit, so the check of the end is what
    // turns down "12px".
    if (error != std::errc{} || end != value.data() + value.size() || size <= 0 || size > 1000) return std::nullopt;
    return static_cast<float>(size);
}

std::optional<Color> ParseColor(std::string_view value)
{
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    unsigned int bits = 0;
    auto [end, error] = std::from_chars(value.data() + 1, value.data() + value.size(), bits, 16);
    if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
    if (value.size() == 7) bits = (bits << 8) | 0xFF;
    auto channel = [bits](int shift) { return ((bits >> shift) & 0xFF) / 255.0f; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

// Applies a tag to the look stack; false when it is not one of ours.
bool ApplyTag(std::string_view tag, std::vector<Look>& looks)
{
    // A copy of the whole look, so nested tags add up and one pop brings back what held before.
    Look next = looks.back();
    if (tag == "b") {
        next.bold = true;
    } else if (tag.starts_with("size=")) {
        auto size = ParseSize(tag.substr(5));
        if (!size) return false;
        next.size = *size;
    } else if (tag.starts_with("color=")) {
        auto color = ParseColor(tag.substr(6));
        if (!color) return false;
        next.color = color;
    } else if (tag == "/b" || tag == "/size" || tag == "/color") {
        // The bottom look is never popped: a closing tag with nothing open is swallowed without
        // effect.
        if (looks.size() > 1) looks.pop_back();
        return true;
    } else {
        return false;
    }
    looks.push_back(next);
    return true;
}

}  // namespace

std::vector<TextRun> ParseMarkup(std::string_view text)
{
    std::vector<TextRun> runs;
    std::vector<Look> looks{Look{}};
    auto append = [&](char32_t code) {
        const Look& look = looks.back();
        if (runs.empty() || runs.back().size != look.size || runs.back().color != look.color ||
            runs.back().bold != look.bold)
            runs.push_back({{}, look.size, look.color, look.bold});
        runs.back().text.push_back(code);
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // A refused tag costs just its '<', and the scan goes on right after it, so in "<<b>x"
            // the second '<' still opens bold.
            if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), looks)) {
                i = close + 1;
                continue;
            }
        }
        append(NextCodePoint(text, i));
    }
    return runs;
}

std::u32string PlainText(const std::vector<TextRun>& runs)
{
    std::u32string plain;
    for (const TextRun& run : runs) plain += run.text;
    return plain;
}

}  // namespace sl
