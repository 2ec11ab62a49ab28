#pragma once

#include "platform/ImageCodec.h"

namespace sl {

// PNG through libpng. Every picture is decoded to 8-bit RGBA whatever its
// stored form (palette, grey, 16-bit, interlaced), after its header has been
// checked against the limits, so a huge picture is refused before any pixel
// memory is taken.
class PngCodec : public ImageCodec {
public:
    std::optional<Texture> Decode(std::span<const unsigned char> bytes, const ImageLimits& limits,
                                  std::string* error = nullptr) const override;
    std::vector<unsigned char> EncodePng(const Texture& texture, std::size_t maxBytes = SIZE_MAX) const override;
};

}  // namespace sl
