// Any bytes as a downloaded picture: a decode either fails or yields pixels
// within the limits, and what it yields survives our own encoding unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "services/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const sl::PngCodec codec;
    sl::ImageLimits limits;
    limits.maxPixels = std::uint64_t{1} << 22;
    const auto texture = codec.Decode(std::span(data, size), limits);
    if (!texture) return 0;
    if (texture->width <= 0 || texture->height <= 0 || texture->width > limits.maxWidth ||
        texture->height > limits.maxHeight)
        std::abort();
    if (texture->rgba.size() != std::size_t(texture->width) * texture->height * 4) std::abort();
    const auto png = codec.EncodePng(*texture);
    const auto again = codec.Decode(png, limits);
    if (!again || again->rgba != texture->rgba) std::abort();
    return 0;
}
