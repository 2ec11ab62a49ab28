#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sl::test {

// Hand-made PNG files, for pictures a well-behaved encoder would never write.
namespace png_bytes {

inline void PutU32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

inline void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

inline std::vector<unsigned char> Deflate(const std::vector<unsigned char>& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> out(size);
    compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    out.resize(size);
    return out;
}

// An 8-bit RGBA picture of `width` x `height` in the header, with `rows` (filter
// bytes included) as one IDAT chunk, and any chunks in `extra` before it.
inline std::vector<unsigned char> Rgba(std::uint32_t width, std::uint32_t height,
                                       const std::vector<unsigned char>& rows,
                                       const std::vector<unsigned char>& extra = {})
{
    std::vector<unsigned char> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutU32(header, width);
    PutU32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(out, "IHDR", header);
    out.insert(out.end(), extra.begin(), extra.end());
    Chunk(out, "IDAT", Deflate(rows));
    Chunk(out, "IEND", {});
    return out;
}

// Rows of a picture whose every pixel is `shade`, filter bytes included.
inline std::vector<unsigned char> SolidRows(std::uint32_t width, std::uint32_t height, unsigned char shade)
{
    std::vector<unsigned char> rows;
    rows.reserve((std::size_t(width) * 4 + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), std::size_t(width) * 4, shade);
    }
    return rows;
}

}  // namespace png_bytes
}  // namespace sl::test
