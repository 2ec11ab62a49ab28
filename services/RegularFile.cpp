/*
 * Opens files by path and refuses whatever is not a regular file, with a one-line reason. Open
 * checks the type on the descriptor it got and hands that over in an Opened, which owns it;
 * ReadWhole builds on Open and compares the bytes it read with the measured size.
 * CheckRegularOrMissing asks the same question by path alone. System errors become text through
 * Because, and wrong file types through KindOf.
 */
#include "services/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace sl::regular_file {

namespace {

std::string KindOf(mode_t mode)
{
    // The link case can match only a mode that came from lstat, since stat and fstat report what a
    // link leads to.
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a file";
    if (S_ISLNK(mode)) return "is a symbolic link, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

std::string Because(const std::string& path, int error, bool writing = false)
{
    // ELOOP comes from O_NOFOLLOW meeting a link, and also from a chain of links that never ends,
    // which can happen under Links::Follow too.
    if (error == ELOOP) return path + ": is a symbolic link, not a file";
    if (error == EISDIR) return path + ": is a folder, not a file";
    return path + (writing ? ": cannot be written (" : ": cannot be read (") + std::strerror(error) + ")";
}

}  // namespace

Opened::~Opened()
{
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
Opened::Opened(Opened&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)), missing_(other.missing_)
{}

Opened& Opened::operator=(Opened&& other) noexcept
{
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = std::move(other.error_);
        missing_ = other.missing_;
    }
    return *this;
}

Opened Open(const std::string& path, Links links, bool append)
{
    // O_NONBLOCK keeps the open itself from waiting on a FIFO with no writer; a FIFO is then
    // refused below by its type, before anything reads from it.
    int flags = O_CLOEXEC | O_NONBLOCK | (append ? O_WRONLY | O_APPEND | O_CREAT : O_RDONLY);
    // O_NOFOLLOW looks at the last part of the path only; folders on the way may still be links.
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        // Saved at once, because the stat call below may overwrite errno.
        const int error = errno;
        // A FIFO opened for writing with no reader fails before it can be looked at: say what it is.
        struct stat info {};
        const int rc = links == Links::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
        // ENOENT is left out so that it reaches SetMissing below and callers can tell an absent
        // file from a refused one.
        if (error != ENOENT && rc == 0 && !S_ISREG(info.st_mode)) return Opened(-1, path + ": " + KindOf(info.st_mode));
        Opened failed(-1, Because(path, error, append));
        if (error == ENOENT) failed.SetMissing();
        return failed;
    }
    struct stat info {};
    // The type is taken from the descriptor, not the path, so the file checked is the file used
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string why = path + ": " + KindOf(info.st_mode);
        ::close(fd);
        return Opened(-1, why);
    }
    const int status = ::fcntl(fd, F_GETFL);
    // Clears one flag and writes the others back, so O_APPEND survives.
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return Opened(fd, {});
}

Read ReadWhole(const std::string& path, std::size_t maxBytes, Links links)
{
    Opened file = Open(path, links);
    if (!file) return Read{std::nullopt, file.Error(), file.Missing()};
    struct stat info {};
    if (::fstat(file.Fd(), &info) != 0) return Read{std::nullopt, Because(path, errno), false};
    // Checked before the buffer is allocated, so memory stays within maxBytes plus the one probe
    // byte.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        const std::string limit =
            maxBytes >= 1024 ? std::to_string(maxBytes / 1024) + " KiB" : std::to_string(maxBytes) + " bytes";
        return Read{std::nullopt, path + ": is larger than " + limit, false};
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (true) {
        // One byte past the measured size tells a file that grew while read from a whole one.
        if (got == bytes.size()) bytes.resize(got + 1);
        const ssize_t n = ::read(file.Fd(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Read{std::nullopt, Because(path, errno), false};
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        // For a measured size of 5, a sixth byte ends the loop with got at 6; a file that shrank
        // ends it with got below 5. Both fail the comparison below, while an unchanged file gives
        // 5 and then a read of 0.
        if (got > static_cast<std::size_t>(info.st_size)) break;
    }
    if (got != static_cast<std::size_t>(info.st_size))
        return Read{std::nullopt, path + ": changed while it was read", false};
    bytes.resize(got);
    return Read{std::move(bytes), {}, false};
}

std::string CheckRegularOrMissing(const std::string& path, Links links)
{
    struct stat info {};
    const int rc = links == Links::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    // Under Follow a link whose target is gone counts as missing, as stat gives ENOENT; under
    // Refuse lstat finds the link itself and it is refused.
    if (rc != 0) return errno == ENOENT ? std::string() : Because(path, errno);
    return S_ISREG(info.st_mode) ? std::string() : path + ": " + KindOf(info.st_mode);
}

}  // namespace sl::regular_file
