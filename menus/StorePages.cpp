/*
 * Builds store addresses without a host by appending the caller's text to a fixed path, with
 * blanks replaced in developer names.
 */
#include "menus/StorePages.h"

#include <algorithm>

namespace sl {

std::string ProductPagePath(std::string_view packageId)
{
    return "/store/apps/details?id=" + std::string(packageId);
}

std::string DeveloperPagePath(std::string_view developerName)
{
    std::string name(developerName);
    std::replace(name.begin(), name.end(), ' ', '+');
    return "/store/apps/developer?id=" + name;
}

}  // namespace sl
