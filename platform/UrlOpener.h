#pragma once

#include <string>

namespace sl {

// Opens an address outside the app (the app store). Reports nothing back:
// an address the platform will not open is dropped.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void OpenUrl(const std::string& address) = 0;
};

}  // namespace sl
