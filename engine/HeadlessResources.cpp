/*
 * Hands out named placeholder pictures and clips without touching the disk, and caches them by
 * path so that repeated loads share one object, while text is read from the assets folder on each
 * call.
 */
#include "engine/HeadlessResources.h"

namespace sl {

std::string ResourceName(std::string_view path)
{
    // "a/b/c" gives "c", a path without a slash is its own name, and a path ending in a slash
    // gives an empty name.
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

HeadlessResources::HeadlessResources(std::string assetsFolder) : assetsFolder_(std::move(assetsFolder)) {}

PicturePtr HeadlessResources::LoadPicture(std::string_view path)
{
    // A name is not unique across folders, so the cache is keyed by the full path.
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    auto picture = std::make_shared<const Picture>(Picture{std::string(path), ResourceName(path), nullptr, nullptr});
    pictures_.emplace(std::string(path), picture);
    return picture;
}

SoundClipPtr HeadlessResources::LoadSound(std::string_view path)
{
    auto it = sounds_.find(path);
    if (it != sounds_.end()) return it->second;
    auto clip = std::make_shared<const SoundClip>(SoundClip{std::string(path), ResourceName(path), 1.0f, nullptr});
    sounds_.emplace(std::string(path), clip);
    return clip;
}

std::optional<std::string> HeadlessResources::LoadText(std::string_view path)
{
    return ReadAssetFile(assetsFolder_, path, AssetsFolder::kMaxTextBytes);
}

}  // namespace sl
