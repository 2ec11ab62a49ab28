/*
 * Creates two kinds of 2D texture: RGBA pictures uploaded whole, with an optional mip chain
 * averaged on the CPU, and one-byte coverage textures that start clear and are filled by
 * rectangles. Bad sizes or too few pixels give an object with id 0, which later updates ignore.
 * The object owns its GL name and passes it on by move. Creating or updating a texture leaves it
 * bound on the active unit.
 */
#include "render/GlTexture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sl {

namespace {

// The next mip level down: each texel the mean of the (up to) four above it. Built here,
// not by the driver, which on software GL compiles and runs a program for every level.
std::vector<unsigned char> HalfSize(const unsigned char* rgba, int width, int height, int& outWidth, int& outHeight)
{
    // Sizes round down but stay at least 1, as GL expects of the next level: 5x1 becomes 2x1.
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    std::vector<unsigned char> out(static_cast<std::size_t>(outWidth) * outHeight * 4);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < outHeight; ++y) {
        // The clamps matter only for a side of length 1, where both samples fall on the same row
        // or column. An odd side loses its last one: of 5 rows, 0 to 3 are read.
        const unsigned char* row0 = rgba + static_cast<std::size_t>(std::min(y * 2, height - 1)) * stride;
        const unsigned char* row1 = rgba + static_cast<std::size_t>(std::min(y * 2 + 1, height - 1)) * stride;
        unsigned char* to = out.data() + static_cast<std::size_t>(y) * outWidth * 4;
        for (int x = 0; x < outWidth; ++x) {
            const std::size_t a = static_cast<std::size_t>(std::min(x * 2, width - 1)) * 4;
            const std::size_t b = static_cast<std::size_t>(std::min(x * 2 + 1, width - 1)) * 4;
            // Channels are averaged separately as ints, so four bytes cannot overflow. Adding 2
            // rounds to nearest: 10, 11, 11, 11 sum to 43, and 45 / 4 gives 11 where 43 / 4 would
            // give 10.
            for (std::size_t c = 0; c < 4; ++c)
                to[x * 4 + c] =
                    static_cast<unsigned char>((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
        }
    }
    return out;
}

}  // namespace

GlTexture GlTexture::FromPixels(const Texture& pixels, Options options)
{
    GlTexture texture;
    const bool complete = pixels.width > 0 && pixels.height > 0 &&
                          pixels.rgba.size() >= static_cast<std::size_t>(pixels.width) * pixels.height * 4;
    if (!complete) return texture;
    texture.width_ = pixels.width;
    texture.height_ = pixels.height;
    glGenTextures(1, &texture.id_);
    glBindTexture(GL_TEXTURE_2D, texture.id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter reads mip levels, so a texture with level 0 alone would be
    // incomplete unless this is set to GL_LINEAR.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (options.mipmaps) {
        std::vector<unsigned char> above;
        int width = pixels.width, height = pixels.height;
        // Mipmapped sampling needs the chain complete down to 1x1, so the loop runs until both
        // sides are 1: 8x2 gives 4x1, 2x1 and 1x1.
        for (GLint index = 1; width > 1 || height > 1; ++index) {
            int w = 0, h = 0;
            std::vector<unsigned char> level =
                HalfSize(index == 1 ? pixels.rgba.data() : above.data(), width, height, w, h);
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
            // GL has already copied the level, so its pixels can move on to be the source of the
            // next one.
            above = std::move(level);
            width = w;
            height = h;
        }
    }
    return texture;
}

GlTexture GlTexture::BlankCoverage(int width, int height)
{
    GlTexture texture;
    if (width <= 0 || height <= 0) return texture;
    texture.width_ = width;
    texture.height_ = height;
    // Explicit zeros, because a null pointer would leave the texels undefined.
    const std::vector<unsigned char> clear(static_cast<std::size_t>(width) * height, 0);
    glGenTextures(1, &texture.id_);
    glBindTexture(GL_TEXTURE_2D, texture.id_);
    // Rows are one byte a texel with no padding. At GL's default alignment of 4, a row 5 wide
    // would be read as 8 bytes and the rows would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
    // Red, green and blue read as 1 and alpha reads the stored red channel, so a shader can treat
    // this like an RGBA picture.
    const GLint white[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return texture;
}

void GlTexture::Update(int x, int y, int width, int height, const unsigned char* coverage)
{
    if (!id_ || width <= 0 || height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage);
}

void GlTexture::Bind(GLuint unit) const
{
    // The unit stays active afterwards, so later texture binds land on it too.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

GlTexture::~GlTexture()
{
    if (id_) glDeleteTextures(1, &id_);
}

// Only the id is cleared in the source: it keeps its width and height but reports itself as not
// valid.
GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_)
{}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept
{
    if (this != &other) {
        if (id_) glDeleteTextures(1, &id_);
        id_ = std::exchange(other.id_, 0);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

}  // namespace sl
