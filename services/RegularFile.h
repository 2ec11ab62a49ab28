#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace sl {

// Every file the game reads goes through here. A name may be taken by a FIFO or a device
// (an open would wait for a writer for ever), by a folder, or by a link the game did not
// make: only a regular file is read, and the refusal says why in one line, "PATH: reason".
namespace regular_file {

enum class Links {
    Follow,  // a file the player names (a script, the settings)
    Refuse,  // a file in the data folder: the game made it, so a link there is not ours
};

// An open descriptor of a regular file, closed with the object; -1 with `error` otherwise.
class Opened {
public:
    Opened() = default;
    Opened(int fd, std::string error) : fd_(fd), error_(std::move(error)) {}
    ~Opened();
    Opened(Opened&& other) noexcept;
    Opened& operator=(Opened&& other) noexcept;
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    int Fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Empty when open; when the file is simply not there, Missing() is true.
    const std::string& Error() const { return error_; }
    bool Missing() const { return missing_; }
    void SetMissing() { missing_ = true; }

private:
    int fd_ = -1;
    std::string error_;
    bool missing_ = false;
};

// Opens for reading (`append`: for appending, created when missing) without ever waiting on
// the open, and only a regular file; the descriptor is switched back to blocking reads.
Opened Open(const std::string& path, Links links, bool append = false);

struct Read {
    std::optional<std::string> bytes;
    std::string error;  // "PATH: reason" when there are no bytes
    bool missing = false;
};
// The whole file, when it is a regular file of at most `maxBytes` that did not change size while read.
Read ReadWhole(const std::string& path, std::size_t maxBytes, Links links);

// Empty when `path` is missing or a regular file (through links when `links` is Follow),
// else "PATH: reason"; opens nothing, for files another library opens itself.
std::string CheckRegularOrMissing(const std::string& path, Links links);

}  // namespace regular_file
}  // namespace sl
