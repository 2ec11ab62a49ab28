#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sl {

// Values of the build that are not the player's: read at start from the
// settings file shipped with the game. Keys and identifiers live here, never in code.
struct GameSettings {
    // The promoted games that the shipped promotion pictures stand for, in order.
    static constexpr std::size_t kPromotedGameCount = 3;

    std::string adAppKey;                       // the ad mediation service's app key
    std::string nativeAdUnitId;                 // the native ad unit
    std::string promotionServer;                // scheme and host, no trailing "/"
    std::string storeAddress;                   // the app store's scheme and host, no trailing "/"
    std::string packageId;                      // this game's package identifier
    std::string developerName;                  // the maker's name on the store
    std::vector<std::string> promotedPackages;  // kPromotedGameCount of them
    bool adsEnabled = true;                     // off: every ad show does nothing
    // Web requests to the promotion server, in seconds: to connect, in all, and
    // below a trickle of bytes before a transfer is given up.
    float webConnectTimeout = 10.0f;
    float webTimeout = 30.0f;
    float webLowSpeedTime = 10.0f;
};

}  // namespace sl
