#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace sl {

// The data folder on disk. A write goes to a temporary file beside the target,
// is flushed to the disk and renamed over it, so a crash at any moment leaves
// the old file or the new one, never half of one.
class DataFolder : public FileSystem {
public:
    explicit DataFolder(std::string root);

    bool DirectoryExists(std::string_view path) const override;
    bool CreateDirectory(std::string_view path) override;
    std::optional<std::string> ReadText(std::string_view path, std::size_t maxBytes) const override;
    std::optional<std::vector<unsigned char>> ReadBytes(std::string_view path, std::size_t maxBytes) const override;
    bool WriteText(std::string_view path, std::string_view text) override;
    bool WriteBytes(std::string_view path, const std::vector<unsigned char>& bytes) override;

    // "/a/b.txt" inside the folder: no empty, "." or ".." parts, no NUL.
    static bool IsInsidePath(std::string_view path);
    // The file on the disk for a path inside the folder.
    std::optional<std::string> PathOf(std::string_view path) const { return Resolve(path); }
    // Keeps the PNG pictures of `folders` together under `maxBytes`, removing the oldest first
    // (never `keep`, the one just written); returns how many went.
    int TrimPictures(const std::vector<std::string>& folders, std::uint64_t maxBytes, std::string_view keep);

private:
    std::optional<std::string> Resolve(std::string_view path) const;
    bool WriteWhole(std::string_view path, const unsigned char* data, std::size_t size);

    std::string root_;
};

}  // namespace sl
