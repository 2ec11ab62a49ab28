#pragma once

namespace sl {

class PreferencesStore;
class LocalClock;

// The platform services game code may use. app/ wires the real ones, tests
// their fakes; a service a build does not have stays null.
struct Services {
    PreferencesStore* prefs = nullptr;
    LocalClock* clock = nullptr;
};

}  // namespace sl
