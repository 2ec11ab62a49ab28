#pragma once

#include <string>

namespace sl {

// One running game per data folder: an advisory lock on a file in it, held for the
// life of this object and let go by the system when the process ends in any way.
class InstanceLock {
public:
    static constexpr const char* kFileName = "strikeline.lock";

    explicit InstanceLock(const std::string& dataDir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Another running game holds the folder.
    bool InUse() const { return inUse_; }
    // Held: this game may write the folder's profile. Without it (the file cannot be made
    // or opened, is not a regular file, or the system refuses the lock) a second game could
    // be writing the same profile, so this one must not.
    bool Held() const { return fd_ >= 0; }
    // Why the lock is not held, when it is not in use by another game either.
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    bool inUse_ = false;
    std::string problem_;
};

}  // namespace sl
