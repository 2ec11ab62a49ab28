#include "services/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sl {

TextFile TextFile::Read(const std::string& path, std::size_t maxBytes)
{
    const auto fail = [&](const std::string& reason) { return TextFile{std::nullopt, path + ": " + reason}; };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file");
    }
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(std::string("cannot be read (") + std::strerror(error) + ")");
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {
            ::close(fd);
            return fail("is larger than " + std::to_string(maxBytes / 1024) + " KiB");
        }
    }
    ::close(fd);
    return TextFile{std::move(text), {}};
}

}  // namespace sl
