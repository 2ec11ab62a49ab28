#pragma once

#include "platform/PictureFiles.h"

namespace sl {

class CurlWebClient;
class DataFolder;
class ImageCodec;

// Pictures of the data folder decoded on the web client's worker. Only the picture's header is
// read on the frame loop; a picture larger than its slot is scaled down there too, so what is
// held and uploaded is never more than the slot shows.
class BackgroundPictures : public PictureFiles {
public:
    BackgroundPictures(const DataFolder& folder, const ImageCodec& codec, CurlWebClient& worker);

    std::shared_ptr<const PixelSource> Open(std::string_view path, std::size_t maxBytes, Vec2 fit) override;

    // Pixels scaled down to `width` x `height` by averaging the pixels each one covers.
    static Texture ScaledDown(const Texture& texture, int width, int height);

private:
    const DataFolder& folder_;
    const ImageCodec& codec_;
    CurlWebClient& worker_;
};

}  // namespace sl
