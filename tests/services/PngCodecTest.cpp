#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>

#include "services/PngCodec.h"

namespace sl {
namespace {

Texture Checker(int width, int height)
{
    Texture t{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < t.rgba.size(); ++i) t.rgba[i] = static_cast<unsigned char>(i * 37 + i / 4);
    return t;
}

void PutBigEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// The same picture with its header claiming other dimensions, its checksum made good again,
// so only the limits can refuse it.
std::vector<unsigned char> WithDimensions(std::vector<unsigned char> png, std::uint32_t width, std::uint32_t height)
{
    constexpr std::size_t kIhdrType = 12, kIhdrData = 16, kIhdrCrc = 29;
    PutBigEndian(png, kIhdrData, width);
    PutBigEndian(png, kIhdrData + 4, height);
    PutBigEndian(png, kIhdrCrc, static_cast<std::uint32_t>(crc32(0, png.data() + kIhdrType, 17)));
    return png;
}

TEST(PngCodecTest, EncodedPicturesDecodeToTheSamePixels)
{
    PngCodec codec;
    const Texture original = Checker(37, 21);
    const std::vector<unsigned char> png = codec.EncodePng(original);
    ASSERT_FALSE(png.empty());

    std::string error;
    auto decoded = codec.Decode(png, ImageLimits{}, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 21);
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(PngCodecTest, BadBytesAreAFailedDecodeWithAReason)
{
    PngCodec codec;
    const std::vector<unsigned char> good = codec.EncodePng(Checker(64, 64));
    const std::vector<unsigned char> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<unsigned char> damaged = good;
    damaged[good.size() / 2] ^= 0xFF;
    const std::vector<unsigned char> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a PNG", notPng},
        {"truncated", truncated},
        {"damaged data", damaged},
        {"wider than the limit", WithDimensions(good, 100000, 64)},
        {"100000 x 100000", WithDimensions(good, 100000, 100000)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(codec.Decode(c.bytes, ImageLimits{}, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PngCodecTest, LimitsAreTheCallersAndAPictureAtTheLimitDecodes)
{
    PngCodec codec;
    const std::vector<unsigned char> png = codec.EncodePng(Checker(40, 30));
    EXPECT_TRUE(codec.Decode(png, ImageLimits{40, 30}));
    EXPECT_FALSE(codec.Decode(png, ImageLimits{39, 30}));
    EXPECT_FALSE(codec.Decode(png, ImageLimits{40, 29}));
}

TEST(PngCodecTest, ATextureWhosePixelsDoNotMatchItsSizeIsNotEncoded)
{
    PngCodec codec;
    EXPECT_TRUE(codec.EncodePng(Texture{4, 4, std::vector<unsigned char>(10)}).empty());
    EXPECT_TRUE(codec.EncodePng(Texture{0, 0, {}}).empty());
}

}  // namespace
}  // namespace sl
