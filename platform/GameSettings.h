#pragma once

#include <string>
#include <vector>

namespace sl {

// Values of the build that are not the player's: read at start from the
// settings file shipped with the game. Keys and identifiers live here, never in code.
struct GameSettings {
    std::string adAppKey;              // the ad mediation service's app key
    std::string nativeAdUnitId;        // the native ad unit
    std::string promotionServer;       // scheme and host, no trailing "/"
    std::string storeAddress;          // the app store's scheme and host, no trailing "/"
    std::string packageId;             // this game's package identifier
    std::string developerName;         // the maker's name on the store
    std::vector<std::string> promotedPackages;
    bool adsEnabled = true;            // off: every ad show does nothing
};

}  // namespace sl
