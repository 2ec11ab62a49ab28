#pragma once

#include <epoxy/gl.h>

#include "platform/Texture.h"

namespace sl {

// A GL texture of RGBA pixels, rows from the top as in platform/Texture.h.
class GlTexture {
public:
    struct Options {
        bool mipmaps = true;  // pictures drawn smaller than their size stay smooth
        bool repeat = false;  // clamp to the edge unless the picture tiles
    };

    GlTexture() = default;
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    static GlTexture FromPixels(const Texture& pixels, Options options);
    static GlTexture FromPixels(const Texture& pixels) { return FromPixels(pixels, Options{}); }
    // An empty texture of coverage, one byte a texel, to fill part by part with Update (the
    // glyph atlas). It samples as white with the coverage as alpha, a quarter of the memory
    // of the same in RGBA.
    static GlTexture BlankCoverage(int width, int height);
    // Replaces a rectangle of a coverage texture with rows of one byte a texel.
    void Update(int x, int y, int width, int height, const unsigned char* coverage);

    void Bind(GLuint unit = 0) const;
    bool Valid() const { return id_ != 0; }
    GLuint Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace sl
