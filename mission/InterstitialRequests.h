#pragma once

namespace sl {

class World;

// Where the mission level asks for an interstitial: at the mission's end and on leaving
// through the pause panel. Counted, so that "one request per ending" can be checked
// whatever the ad service does with it (with no ad loaded, a request shows nothing).
class InterstitialRequests {
public:
    static void Request(World& world);
    static int Count() { return count_; }
    static void ResetCount() { count_ = 0; }

private:
    static inline int count_ = 0;
};

}  // namespace sl
