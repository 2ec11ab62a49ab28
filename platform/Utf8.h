#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sl {

// The length of the whole, valid UTF-8 character that starts at `at`; 0 when the bytes there
// are not one (a stray continuation byte, a cut-off or overlong sequence, a surrogate, a code
// point past U+10FFFF).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

// Where the character at `at` is not valid: how many bytes one replacement character stands
// for (the longest start of a valid sequence, at least 1), as the state dump counts them.
std::size_t Utf8BrokenLength(std::string_view text, std::size_t at);

// The text with every broken sequence replaced by U+FFFD, the same way the state dump does.
std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace sl
