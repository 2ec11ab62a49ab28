#include "render/GlTexture.h"

#include <utility>

namespace sl {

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

GlTexture GlTexture::Blank(int width, int height)
{
    Texture clear;
    clear.width = width;
    clear.height = height;
    clear.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return FromPixels(clear, {.mipmaps = false, .repeat = false});
}

void GlTexture::Update(int x, int y, int width, int height, const unsigned char* rgba)
{
    if (!id_ || width <= 0 || height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlTexture::Bind(GLuint unit) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

GlTexture::~GlTexture()
{
    if (id_) glDeleteTextures(1, &id_);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_)
{
}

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
