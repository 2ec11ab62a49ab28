#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Texture.h"

namespace sl {

// A picture loaded by resource path ("UI/Others/AFOn"): its path, its name (the
// part after the last "/") and, where the build has files behind the paths, its
// pixels. Headless resources carry no pixels.
struct Picture {
    std::string path;
    std::string name;
    TexturePtr pixels;
};

// A sound clip loaded by resource path; a clip has a length so that a source
// playing it once stops by itself. Where the build has files behind the paths
// it carries the encoded file (OGG or WAV) for the audio back end to decode.
struct SoundClip {
    std::string path;
    std::string name;
    float length = 1.0f;
    std::shared_ptr<const std::vector<unsigned char>> data;
};

using PicturePtr = std::shared_ptr<const Picture>;
using SoundClipPtr = std::shared_ptr<const SoundClip>;

// Resources by path. Loading the same path twice yields the same resource.
class Resources {
public:
    virtual ~Resources() = default;
    virtual PicturePtr LoadPicture(std::string_view path) = 0;
    virtual SoundClipPtr LoadSound(std::string_view path) = 0;
    // Scene data by its file path in the assets ("level/mission_level.json");
    // nothing when the build has no such file.
    virtual std::optional<std::string> LoadText(std::string_view path)
    {
        (void)path;
        return std::nullopt;
    }
};

// The name after the last "/" of a resource path.
std::string ResourceName(std::string_view path);

}  // namespace sl
