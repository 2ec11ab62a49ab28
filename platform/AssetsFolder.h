#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

// Where the game's assets are. A built game can be moved or packaged, so the
// folder is found at run time: $STRIKELINE_ASSETS when set, else next to the
// program (<program dir>/assets, then <program dir>/../assets, then the installed
// <program dir>/../share/strikeline).
struct AssetsFolder {
    std::string path;   // empty when not found
    std::string error;  // why not, naming where it looked

    // A folder counts as the assets folder when it holds this file.
    static constexpr char kMarker[] = "settings.conf";
    // Scene data files are small; anything bigger is not one of ours.
    static constexpr std::size_t kMaxTextBytes = std::size_t{4} << 20;

    static AssetsFolder Find();
    // The same search from a given program location and environment value (null: unset).
    static AssetsFolder Find(const std::string& programPath, const char* environmentValue);
};

// The bytes of the file at `path` inside `folder`, when it has at most `maxBytes`.
// Nothing, with the reason in `error`, for a path that would leave the folder
// (absolute, or with a ".." step), a missing, unreadable or larger file.
std::optional<std::string> ReadAssetFile(const std::string& folder, std::string_view path, std::size_t maxBytes,
                                         std::string* error = nullptr);

}  // namespace sl
