#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

// A promotion list ("Packages.txt"): entries separated by single line feeds,
// empty pieces included, so a final line feed adds an empty last entry and an
// empty text is one empty entry. Entry k goes with picture k.
class PackageList {
public:
    // A server could send a list that makes a request per line forever; the
    // game fetches at most this many entries.
    static constexpr std::size_t kMaxEntries = 64;
    // Lists larger than this are refused by the web client and by the cache reader.
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kMaxPackageIdLength = 150;

    explicit PackageList(std::string_view text);

    // Every piece, as the list counts them.
    std::size_t Count() const { return pieces_.size(); }
    // The entries the game uses: the count, at most kMaxEntries.
    std::size_t UsedCount() const { return Count() < kMaxEntries ? Count() : kMaxEntries; }
    // Entry k (1-based) with white space stripped at both ends; empty past the end.
    std::string Entry(std::size_t k) const;

    // Letters, digits and "_" in two or more dot-separated parts, each starting
    // with a letter, at most kMaxPackageIdLength characters: only such an
    // identifier from the server ever reaches an address the game opens.
    static bool IsSafePackageId(std::string_view id);

private:
    std::vector<std::string> pieces_;
};

}  // namespace sl
