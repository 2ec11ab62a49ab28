#pragma once

#include <string>
#include <string_view>

namespace sl {

// Paths and queries of the app store pages; the store's host is the address opener's.
// The product page of a game: "/store/apps/details?id=" + its package identifier.
std::string ProductPagePath(std::string_view packageId);
// A maker's developer page: "/store/apps/developer?id=" + the name, its blanks written "+".
std::string DeveloperPagePath(std::string_view developerName);

}  // namespace sl
