/*
 * Cuts a downloaded or cached list into raw pieces once, in the constructor, and cleans a piece
 * only when Entry hands it out. The identifier check is separate: Entry returns whatever the list
 * holds, so code that builds an address has to call IsSafePackageId itself.
 */
#include "promotion/PackageList.h"

namespace sl {

namespace {

// Plain ASCII ranges keep the result independent of the locale.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

PackageList::PackageList(std::string_view text)
{
    while (true) {
        const auto feed = text.find('\n');
        // Without a further line feed the length is npos, which takes the rest: "a\nb\n" gives
        // "a", "b" and "".
        pieces_.emplace_back(text.substr(0, feed));
        if (feed == std::string_view::npos) break;
        text.remove_prefix(feed + 1);
    }
}

std::string PackageList::Entry(std::size_t k) const
{
    if (k < 1 || k > pieces_.size()) return {};
    std::string_view entry = pieces_[k - 1];
    while (!entry.empty() && IsBlank(entry.front())) entry.remove_prefix(1);
    while (!entry.empty() && IsBlank(entry.back())) entry.remove_suffix(1);
    return std::string(entry);
}

bool PackageList::IsSafePackageId(std::string_view id)
{
    if (id.empty() || id.size() > kMaxPackageIdLength) return false;
    int parts = 0;
    bool partStart = true;
    for (char c : id) {
        if (c == '.') {
            if (partStart) return false;  // an empty part
            partStart = true;
            continue;
        }
        if (partStart) {
            if (!IsLetter(c)) return false;
            partStart = false;
            ++parts;
        } else if (!IsLetter(c) && !IsDigit(c) && c != '_') {
            return false;
        }
    }
    // Rejects a trailing dot and a single part: "com.game" passes, "com." and "com" do not.
    return !partStart && parts >= 2;
}

}  // namespace sl
