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

    // Another running game holds the folder. A folder where no lock file can be made (read-only)
    // is not in use: nothing can be written there by anyone.
    bool InUse() const { return inUse_; }

private:
    int fd_ = -1;
    bool inUse_ = false;
};

}  // namespace sl
