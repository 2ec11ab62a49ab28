#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sl {

// The four kinds of promotion content: where each lives on the server and in
// the data folder. Loaders and presenters of a kind share its row.
struct PromotionKind {
    std::string_view name;         // the kind, as dumps name it
    std::string_view serverList;   // path on the promotion server
    std::string_view serverImage;  // + index + ".png"
    std::string_view localFolder;  // in the data folder
    std::string_view localList;
    std::string_view localImage;  // + index + ".png"
};

enum class PromotionKindId { Banners, Icons, Interstitials, Natives };

inline constexpr std::array<PromotionKind, 4> kPromotionKinds{{
    {"banners", "/Quorvane/Banners/Packages.txt", "/Quorvane/Banners/Banner", "/Banners/", "/Banners/Packages.txt",
     "/Banners/Banner"},
    {"icons", "/Quorvane/Icons/Packages.txt", "/Quorvane/Icons/Icon", "/Icons/", "/Icons/Packages.txt", "/Icons/Icon"},
    {"interstitials", "/Quorvane/Interstitials/Packages.txt", "/Quorvane/Interstitials/Interstitial", "/Interstitials/",
     "/Interstitials/Packages.txt", "/Interstitials/Interstitial"},
    {"natives", "/Quorvane/Natives/Packages.txt", "/Quorvane/Natives/Native", "/Natives/", "/Natives/Packages.txt",
     "/Natives/Native"},
}};

inline const PromotionKind& KindOf(PromotionKindId id) { return kPromotionKinds[static_cast<std::size_t>(id)]; }

// Picture i of a kind, on the server or in the cache: stem + i + ".png".
inline std::string IndexedPng(std::string_view stem, std::size_t index)
{
    return std::string(stem) + std::to_string(index) + ".png";
}

}  // namespace sl
