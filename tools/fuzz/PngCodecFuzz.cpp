// Any bytes as a downloaded picture: a decode either fails or yields pixels
// within the limits, and what it yields survives our own encoding unchanged.
// Chunk checksums are mended first, so that mutations reach past them into the
// chunks themselves.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "services/PngCodec.h"

namespace {

std::uint32_t ReadU32(const unsigned char* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

void MendChecksums(std::vector<unsigned char>& png)
{
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = ReadU32(&png[at]);
        if (length > png.size() - at - 12) return;
        const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, &png[at + 4], length + 4));
        for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    MendChecksums(bytes);
    const sl::PngCodec codec;
    sl::ImageLimits limits;
    limits.maxPixels = std::uint64_t{1} << 22;
    const auto texture = codec.Decode(bytes, limits);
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
