#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Texture.h"

namespace sl {

// Limits on what a decode may take on; bytes from outside the game are
// untrusted, so a picture beyond them is a failed decode, not a crash.
struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    // Pixels the decode may allocate: a caller holding other decoded pictures
    // passes what is left of its budget.
    std::uint64_t maxPixels = std::uint64_t{4096} * 4096;
};

// Decodes pictures into textures and encodes textures as PNG.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    // The picture, or nothing with the reason in `error` (damaged, truncated,
    // not a picture, over the limits).
    virtual std::optional<Texture> Decode(std::span<const unsigned char> bytes, const ImageLimits& limits,
                                          std::string* error = nullptr) const = 0;
    // PNG bytes of the texture; empty when it cannot be encoded, or would come to more than `maxBytes`.
    virtual std::vector<unsigned char> EncodePng(const Texture& texture, std::size_t maxBytes = SIZE_MAX) const = 0;
};

}  // namespace sl
