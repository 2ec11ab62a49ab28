/*
 * Checks and repairs UTF-8 text using one table of lead bytes. Utf8CharacterLength measures a
 * valid character or answers 0, and IsValidUtf8 and ReplaceInvalidUtf8 step through the text by
 * it. Where it answers 0, ReplaceInvalidUtf8 asks Utf8BrokenLength how much to skip.
 */
#include "platform/Utf8.h"

namespace sl {

namespace {

// The lead byte's sequence: its length and the range its second byte must fall in.
struct Lead {
    unsigned char from, to;
    std::size_t length;
    unsigned char secondFrom, secondTo;
};

// Bytes 80 to C1 and F5 to FF match no row, so they cannot start a character.
constexpr Lead kLeads[] = {
    {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},  // no overlong forms
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F},                               // no surrogates
    {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},  // nothing past U+10FFFF
};

bool InRange(unsigned char c, unsigned char from, unsigned char to) { return c >= from && c <= to; }

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at)
{
    if (at >= text.size()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    for (const Lead& lead : kLeads) {
        if (!InRange(byte(0), lead.from, lead.to)) continue;
        if (lead.length == 1) return 1;
        // Here at is below the size, so the subtraction cannot wrap. A character cut off by the
        // end of the text counts as invalid.
        if (text.size() - at < lead.length) return 0;
        if (!InRange(byte(1), lead.secondFrom, lead.secondTo)) return 0;
        for (std::size_t i = 2; i < lead.length; ++i)
            if (!InRange(byte(i), 0x80, 0xBF)) return 0;
        return lead.length;
    }
    return 0;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Counts the bytes that could begin a character before it goes wrong, at least 1 inside the text
// so that the caller's loop advances. E2 82 41 gives 2, leaving 41 to be read as A; E0 80 gives 1,
// since 80 is below A0.
std::size_t Utf8BrokenLength(std::string_view text, std::size_t at)
{
    if (at >= text.size()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    for (const Lead& lead : kLeads) {
        if (!InRange(byte(0), lead.from, lead.to)) continue;
        std::size_t good = 1;
        if (good < lead.length && at + good < text.size() && InRange(byte(good), lead.secondFrom, lead.secondTo)) {
            ++good;
            while (good < lead.length && at + good < text.size() && InRange(byte(good), 0x80, 0xBF)) ++good;
        }
        return good;
    }
    return 1;
}

std::string ReplaceInvalidUtf8(std::string_view text)
{
    std::string out;
    // Only a first guess: one bad byte becomes three.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, i);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            i += Utf8BrokenLength(text, i);
        }
    }
    return out;
}

}  // namespace sl
