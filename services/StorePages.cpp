/*
 * Builds store page addresses by appending a percent-encoded query value to the store address from
 * the settings, so that a reserved character in an id or a developer name cannot split the query.
 */
#include "platform/StorePages.h"

#include "platform/GameSettings.h"

namespace sl {

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// With `blanksAsPlus`, a blank becomes "+".
std::string EncodeQueryValue(std::string_view value, bool blanksAsPlus = false)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The unsigned type keeps bytes above 0x7F from being negative, which would make c >> 4 a bad
    // index into kHex. The UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : value) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ' && blanksAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

}  // namespace

std::string ProductPageAddress(const GameSettings& settings, std::string_view packageId)
{
    return settings.storeAddress + "/store/apps/details?id=" + EncodeQueryValue(packageId);
}

std::string OwnProductPageAddress(const GameSettings& settings)
{
    return ProductPageAddress(settings, settings.packageId);
}

std::string DeveloperPageAddress(const GameSettings& settings)
{
    return settings.storeAddress + "/store/apps/developer?id=" + EncodeQueryValue(settings.developerName, true);
}

}  // namespace sl
