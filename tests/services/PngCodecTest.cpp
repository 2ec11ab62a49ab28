/*
 * Checks the PNG codec from both sides: pixels it encodes must come back unchanged, and bytes that
 * are empty, foreign, cut short, damaged or too large must give an empty result and a reason. The
 * inputs are built in memory with the png_bytes helpers, so a case can break one thing and leave
 * the rest of the picture valid. Limits travel with each Decode call, so the same codec and the
 * same bytes can pass under one limit and fail under another.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "services/PngCodec.h"
#include "tests/support/PngBytes.h"

namespace sl::test {
namespace {

using namespace png_bytes;

TEST(PngCodecTest, WhatItEncodesDecodesToTheSamePixels)
{
    Texture texture;
    texture.width = 5;
    texture.height = 3;
    // As 7 is odd, i * 7 modulo 256 differs for all 60 bytes (the last, 59 * 7 = 413, is stored as
    // 157), so a swapped row, column or channel shows.
    for (int i = 0; i < 5 * 3 * 4; ++i) texture.rgba.push_back(static_cast<unsigned char>(i * 7));
    const PngCodec codec;
    const auto decoded = codec.Decode(codec.EncodePng(texture), ImageLimits{});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->rgba, texture.rgba);
}

TEST(PngCodecTest, DamagedOversizedAndForeignBytesAreFailedDecodes)
{
    const std::vector<unsigned char> good = Rgba(16, 16, SolidRows(16, 16, 200));
    std::vector<unsigned char> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<unsigned char> badCrc = good;
    // The signature fills bytes 0 to 7 and the IHDR length, type and 13 data bytes run to 28, so
    // byte 30 lies in that chunk's checksum and the header fields stay intact.
    badCrc[30] ^= 0xff;
    const std::string html = "<html>not found</html>";
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        ImageLimits limits;
    };
    ImageLimits fewPixels;
    // 16 x 16 is 256 pixels, one too many, so the good picture fails on this limit alone.
    fewPixels.maxPixels = 255;
    const Case cases[] = {
        {"empty", {}, {}},
        {"not a PNG", {html.begin(), html.end()}, {}},
        {"truncated", truncated, {}},
        {"a damaged chunk", badCrc, {}},
        // The header alone asks for 40 GB: refused before any pixel memory is taken.
        {"100000 x 100000", Rgba(100000, 100000, SolidRows(1, 1, 0)), {}},
        {"4097 wide", Rgba(4097, 1, SolidRows(4097, 1, 0)), {}},
        {"more pixels than the caller has left", good, fewPixels},
        {"rows missing", Rgba(16, 16, SolidRows(16, 4, 1)), {}},
    };
    const PngCodec codec;
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(codec.Decode(c.bytes, c.limits, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    EXPECT_TRUE(codec.Decode(good, ImageLimits{}));
}

TEST(PngCodecTest, ABombInASideChunkIsAFailedDecode)
{
    // A text chunk of 16 KiB that inflates to 16 MiB.
    std::vector<unsigned char> text{'k', 0, 0};
    const auto inflated = Deflate(std::vector<unsigned char>(16u << 20, 'x'));
    // zTXt data is the keyword, a zero terminator, compression method 0, then the zlib stream.
    text.insert(text.end(), inflated.begin(), inflated.end());
    std::vector<unsigned char> extra;
    Chunk(extra, "zTXt", text);
    EXPECT_FALSE(PngCodec().Decode(Rgba(2, 2, SolidRows(2, 2, 9), extra), ImageLimits{}));
    // The same picture with a small text chunk is fine.
    std::vector<unsigned char> small{'k', 0, 0};
    const auto note = Deflate(std::vector<unsigned char>(100, 'x'));
    small.insert(small.end(), note.begin(), note.end());
    std::vector<unsigned char> fine;
    Chunk(fine, "zTXt", small);
    const auto decoded = PngCodec().Decode(Rgba(2, 2, SolidRows(2, 2, 9), fine), ImageLimits{});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba.front(), 9);
}

TEST(PngCodecTest, APictureInOneLargeDataChunkDecodes)
{
    // Incompressible rows make one IDAT chunk of about 4 MiB, larger than any side chunk may be.
    std::mt19937 random(7);
    std::vector<unsigned char> rows;
    for (int y = 0; y < 1024; ++y) {
        // Filter type 0: the row's bytes are the pixels themselves, shifted by one, so pixel byte
        // 5 is rows[6].
        rows.push_back(0);
        for (int x = 0; x < 1024 * 4; ++x) rows.push_back(static_cast<unsigned char>(random()));
    }
    const auto decoded = PngCodec().Decode(Rgba(1024, 1024, rows), ImageLimits{});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba[5], rows[6]);
}

}  // namespace
}  // namespace sl::test
