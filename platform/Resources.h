#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Texture.h"

namespace sl {

// A picture's pixels decoded when first asked for: a scene builds every screen's
// pictures, and most of them are not drawn for a while, or at all. Once drawn they may be
// let go (the drawing keeps its own copy) and are decoded again if asked for. Its size is
// known at once, so a layout can place the picture without decoding it.
// Pixels decoded in the background arrive later: until then there are none to draw.
class PixelSource {
public:
    PixelSource(int width, int height, std::function<TexturePtr()> decode)
        : width_(width), height_(height), decode_(std::move(decode))
    {}
    PixelSource(int width, int height, std::shared_future<TexturePtr> pending)
        : width_(width), height_(height), pending_(std::move(pending))
    {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Decoded elsewhere, so they may not be here yet.
    bool Background() const { return pending_.valid() || background_; }
    TexturePtr Pixels() const
    {
        if (!pixels_ && decode_) pixels_ = decode_();
        if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            // A decode the background gave up on (it stopped first) leaves no pixels.
            try {
                pixels_ = pending_.get();
            } catch (const std::future_error&) {
                pixels_ = nullptr;
            }
            pending_ = {};
            background_ = true;
        }
        return pixels_;
    }
    // Lets go of the decoded pixels once a copy of them is uploaded for drawing: the next
    // Pixels() decodes them again. Pixels decoded in the background are kept; there is
    // nothing here to decode them from again.
    void DropPixels() const
    {
        if (decode_) pixels_ = nullptr;
    }

private:
    int width_;
    int height_;
    mutable std::function<TexturePtr()> decode_;
    mutable std::shared_future<TexturePtr> pending_;
    mutable bool background_ = false;
    mutable TexturePtr pixels_;
};

// A picture loaded by resource path ("UI/Others/AFOn"): its path, its name (the
// part after the last "/") and, where the build has files behind the paths, its
// pixels, either at hand or from a source that decodes them on first use.
// Headless resources carry no pixels.
struct Picture {
    std::string path;
    std::string name;
    TexturePtr decoded;
    std::shared_ptr<const PixelSource> source;

    TexturePtr Pixels() const { return decoded ? decoded : source ? source->Pixels() : nullptr; }
    bool HasPixels() const { return decoded || source; }
    int Width() const { return decoded ? decoded->width : source ? source->Width() : 0; }
    int Height() const { return decoded ? decoded->height : source ? source->Height() : 0; }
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
