#pragma once

#include <cstddef>
#include <string_view>

namespace sl {

// The length of the whole, valid UTF-8 character that starts at `at`; 0 when the bytes there
// are not one (a stray continuation byte, a cut-off or overlong sequence, a surrogate, a code
// point past U+10FFFF).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

}  // namespace sl
