#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/ImageCodec.h"
#include "platform/Resources.h"

namespace sl {

// Resources from the files of the assets folder: the picture at path P is
// P.png, the sound P.ogg (else P.wav), scene data the file itself. Pictures are
// decoded through the image codec into their pixels; a sound keeps its encoded
// file and its true length. A path with no usable file is named once on the
// warning stream and stands in as a magenta and black checker (a picture) or a
// silent clip (a sound), so a missing asset is seen, never a crash.
class FileResources : public Resources {
public:
    // Files larger than these are not ours.
    static constexpr std::size_t kMaxPictureBytes = std::size_t{16} << 20;
    static constexpr std::size_t kMaxSoundBytes = std::size_t{16} << 20;
    static constexpr ImageLimits kPictureLimits{4096, 4096};

    FileResources(std::string assetsFolder, const ImageCodec& codec, std::ostream& warnings);

    PicturePtr LoadPicture(std::string_view path) override;
    SoundClipPtr LoadSound(std::string_view path) override;
    std::optional<std::string> LoadText(std::string_view path) override;

    // The picture shown for a path with no usable file.
    static TexturePtr PlaceholderPixels();

private:
    std::shared_ptr<const PixelSource> SourceFor(std::string_view path);
    SoundClip ReadClip(std::string_view path);
    void Warn(std::string_view kind, std::string_view path, const std::string& reason);

    std::string assetsFolder_;
    const ImageCodec& codec_;
    std::ostream& warnings_;
    std::map<std::string, PicturePtr, std::less<>> pictures_;
    std::map<std::string, SoundClipPtr, std::less<>> sounds_;
    std::map<std::string, std::optional<std::string>, std::less<>> texts_;
    // Many pictures are the same file under other names (sixty mission tiles in a few
    // looks): one source a distinct content, so pictures that share it decode it once. The
    // bytes are not kept: a decode reads its file again.
    struct Source {
        std::string file;  // the first file found with this content
        std::size_t size = 0;
        std::shared_ptr<const PixelSource> pixels;
    };
    std::unordered_multimap<std::size_t, Source> sources_;  // by a hash of the content
};

}  // namespace sl
