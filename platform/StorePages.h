#pragma once

#include <string>
#include <string_view>

namespace sl {

struct GameSettings;

// App store page addresses from the build's settings. Query values are
// percent-encoded: unreserved characters stay, everything else becomes %XX.

// The product page of a game: store + "/store/apps/details?id=" + the package id.
std::string ProductPageAddress(const GameSettings& settings, std::string_view packageId);
// This game's own product page.
std::string OwnProductPageAddress(const GameSettings& settings);
// The maker's developer page: store + "/store/apps/developer?id=" + the name, blanks as "+".
std::string DeveloperPageAddress(const GameSettings& settings);

}  // namespace sl
