/*
 * Turns a missing session into a message and an immediate abort, so callers get a reference they
 * never test for null.
 */
#include "profile/Session.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Component.h"
#include "platform/Services.h"

namespace sl {

Session& SessionOf(const Services& services)
{
    if (!services.session) {
        std::fputs("strikeline: the world was wired without a session\n", stderr);
        std::abort();
    }
    return *services.session;
}

Session& SessionOf(const Component& component) { return SessionOf(component.GetServices()); }

}  // namespace sl
