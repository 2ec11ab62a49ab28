#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

// The application's persistent data folder. Paths are relative to it and
// start with "/" ("/Banners/Packages.txt"); a path that would leave the folder
// is refused. Writes replace a file whole: a crash leaves the old or the new one.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool DirectoryExists(std::string_view path) const = 0;
    virtual bool CreateDirectory(std::string_view path) = 0;
    // Nothing when the file is missing, unreadable or larger than `maxBytes`.
    virtual std::optional<std::string> ReadText(std::string_view path, std::size_t maxBytes) const = 0;
    virtual std::optional<std::vector<unsigned char>> ReadBytes(std::string_view path, std::size_t maxBytes) const = 0;
    virtual bool WriteText(std::string_view path, std::string_view text) = 0;
    virtual bool WriteBytes(std::string_view path, const std::vector<unsigned char>& bytes) = 0;
};

}  // namespace sl
