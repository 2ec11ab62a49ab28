#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace sl {

// A whole text file the game is handed (settings, scenario scripts), read with a size cap
// so that a wrong path (a device, a folder, a huge file) is an error rather than a hang or
// a half-read file taken for the whole.
struct TextFile {
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    std::optional<std::string> text;
    std::string error;  // "PATH: reason" when there is no text

    static TextFile Read(const std::string& path, std::size_t maxBytes = kMaxBytes);
};

}  // namespace sl
