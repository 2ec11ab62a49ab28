#include "services/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sl {

InstanceLock::InstanceLock(const std::string& dataDir)
{
    const std::string path = dataDir + "/" + kFileName;
    // Never through a link (the lock would be taken on a file elsewhere), never waiting on a FIFO.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // A lock file left by another user may still be locked through a read-only descriptor.
    if (fd_ < 0 && errno == EACCES) fd_ = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd_ < 0) {
        problem_ = path + ": " + (errno == ELOOP ? std::string("is a symbolic link") : std::strerror(errno));
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem_ = path + ": is not a regular file";
        ::close(fd_);
        fd_ = -1;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    inUse_ = error == EWOULDBLOCK;
    if (!inUse_) problem_ = path + ": cannot be locked (" + std::strerror(error) + ")";
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace sl
