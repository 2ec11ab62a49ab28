#pragma once

#include <functional>
#include <string>

#include "platform/Widgets.h"

namespace sl {

// Opens an address outside the app (the app store). An address the platform will not
// open is dropped; whoever must know whether the page opened asks through `OpenUrlThen`.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void OpenUrl(const std::string& address) = 0;

    // As OpenUrl, and `done` hears on the frame loop whether the page opened; an opener
    // that cannot tell says it did.
    virtual void OpenUrlThen(const std::string& address, std::function<void(bool opened)> done)
    {
        OpenUrl(address);
        if (done) done(true);
    }

    // Raised on the frame loop for every address that could not be opened, however it was
    // asked for, so the scene can say so.
    Event<> failed;
};

}  // namespace sl
