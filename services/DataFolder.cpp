/*
 * Turns slash-rooted paths into files under one root and reads, writes and trims them there. Paths
 * go through Resolve, which refuses what IsInsidePath rejects before the disk is touched. Both
 * reads then share ReadWhole with the caller's byte cap, and both writes share WriteWhole.
 * TrimPictures resolves its folders the same way, then lists and deletes by the paths it finds.
 * The root is the only state held, so calls need no particular order.
 */
#include "services/DataFolder.h"

#include "services/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <type_traits>

namespace sl {

namespace {

// Empty data succeeds without a write.
bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        // One call may take fewer bytes than asked, so the pointer and the remaining size advance
        // by what was taken.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop could spin without progress.
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The whole file when it is a regular file of at most `maxBytes`; links are not followed,
// since the game makes no links in its own folder.
template <class Bytes>
std::optional<Bytes> ReadWhole(const std::string& file, std::size_t maxBytes)
{
    regular_file::Read read = regular_file::ReadWhole(file, maxBytes, regular_file::Links::Refuse);
    if (!read.bytes) return std::nullopt;
    if constexpr (std::is_same_v<Bytes, std::string>)
        return std::move(*read.bytes);
    else
        return Bytes(read.bytes->begin(), read.bytes->end());
}

// "/data/a/b.txt" gives "/data/a".
std::string FolderOf(const std::string& file) { return file.substr(0, file.rfind('/')); }

}  // namespace

DataFolder::DataFolder(std::string root) : root_(std::move(root))
{
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

// Parts are compared whole, so "/a..b" passes while "/a/../b" fails. "/" alone fails on its empty
// part, and so does "/a//", which loses just one slash.
bool DataFolder::IsInsidePath(std::string_view path)
{
    if (!path.starts_with('/') || path.find('\0') != std::string_view::npos) return false;
    path.remove_prefix(1);
    if (path.ends_with('/')) path.remove_suffix(1);  // a folder may be named with its slash
    while (true) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

std::optional<std::string> DataFolder::Resolve(std::string_view path) const
{
    if (!IsInsidePath(path)) return std::nullopt;
    std::string file = root_ + std::string(path);
    // "/pics/" and "/pics" thus name the same entry, and WriteWhole puts its temporary file beside
    // it, not in it.
    if (file.size() > 1 && file.back() == '/') file.pop_back();
    return file;
}

bool DataFolder::DirectoryExists(std::string_view path) const
{
    const auto folder = Resolve(path);
    struct stat info {};
    // stat follows links, so a link to a folder counts as one.
    return folder && ::stat(folder->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DataFolder::CreateDirectory(std::string_view path)
{
    const auto folder = Resolve(path);
    if (!folder) return false;
    if (DirectoryExists(path)) return true;
    // Makes one level; a missing parent is a failure. EEXIST may mean a folder made since the
    // check or a plain file of that name, hence the second look.
    return ::mkdir(folder->c_str(), 0755) == 0 || (errno == EEXIST && DirectoryExists(path));
}

std::optional<std::string> DataFolder::ReadText(std::string_view path, std::size_t maxBytes) const
{
    const auto file = Resolve(path);
    if (!file) return std::nullopt;
    return ReadWhole<std::string>(*file, maxBytes);
}

std::optional<std::vector<unsigned char>> DataFolder::ReadBytes(std::string_view path, std::size_t maxBytes) const
{
    const auto file = Resolve(path);
    if (!file) return std::nullopt;
    return ReadWhole<std::vector<unsigned char>>(*file, maxBytes);
}

bool DataFolder::WriteText(std::string_view path, std::string_view text)
{
    return WriteWhole(path, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

bool DataFolder::WriteBytes(std::string_view path, const std::vector<unsigned char>& bytes)
{
    return WriteWhole(path, bytes.data(), bytes.size());
}

bool DataFolder::WriteWhole(std::string_view path, const unsigned char* data, std::size_t size)
{
    const auto file = Resolve(path);
    if (!file) return false;
    // In the same folder, because rename cannot cross file systems.
    std::string temporary = *file + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // Flushed before the rename, or the final name could reach the disk ahead of its contents.
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    // mkstemp creates the file readable by its owner alone.
    ok = ok && ::fchmodat(AT_FDCWD, temporary.c_str(), 0644, 0) == 0;
    if (!ok || ::rename(temporary.c_str(), file->c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int folder = ::open(FolderOf(*file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here does not change the result: the new file is already in place.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// With a limit of 100, a kept picture of 60 and others of 30 (oldest) and 20, the total is 110;
// removing the 30 leaves 80, and 1 is returned.
int DataFolder::TrimPictures(const std::vector<std::string>& folders, std::uint64_t maxBytes, std::string_view keep)
{
    struct Stored {
        std::filesystem::file_time_type written;
        std::uint64_t bytes;
        std::filesystem::path file;
    };
    std::vector<Stored> pictures;
    std::uint64_t total = 0;
    const auto kept = Resolve(keep);
    std::error_code ec;
    for (const std::string& folder : folders) {
        const auto dir = Resolve(folder);
        if (!dir) continue;
        for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
            // is_regular_file looks through links, so they are ruled out separately.
            if (!entry.is_regular_file(ec) || entry.is_symlink(ec) || entry.path().extension() != ".png") continue;
            const std::uint64_t bytes = entry.file_size(ec);
            if (ec) continue;
            total += bytes;
            // Its bytes are already in the total, so the others make room for it.
            if (kept && entry.path() == *kept) continue;
            pictures.push_back({entry.last_write_time(ec), bytes, entry.path()});
        }
    }
    std::sort(pictures.begin(), pictures.end(), [](const Stored& a, const Stored& b) { return a.written < b.written; });
    int removed = 0;
    for (const Stored& picture : pictures) {
        if (total <= maxBytes) break;
        // A picture that could not be removed stays in the total, and the next oldest is tried.
        if (!std::filesystem::remove(picture.file, ec)) continue;
        total -= picture.bytes;
        ++removed;
    }
    return removed;
}

}  // namespace sl
