#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sl::test {

// While alive, file permissions bind this thread even when it runs as root: the
// capabilities that override them leave the effective set (they stay permitted, so
// they come back after).
class NoPermissionOverride {
public:
    NoPermissionOverride()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header_, lowered);
    }
    ~NoPermissionOverride() { Restore(); }
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

    void Restore()
    {
        if (restored_) return;
        restored_ = true;
        syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool restored_ = false;
};

}  // namespace sl::test
