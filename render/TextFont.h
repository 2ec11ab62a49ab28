#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Widgets.h"
#include "render/GlTexture.h"

struct _TTF_Font;

namespace sl {

// One glyph in the atlas: where it sits there and how it sits on the line, in pixels.
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0;
    int height = 0;
    int left = 0;    // from the pen to the glyph's left edge
    int top = 0;     // from the line's top to the glyph's top edge
    int advance = 0;
};

// The faces of the game's text, opened from the system's font packages, with
// every glyph drawn once into one atlas texture at the pixel sizes asked for.
class TextFont {
public:
    // Nothing, with the reason, when not even the fallback face is installed.
    static std::unique_ptr<TextFont> Open(std::string* error);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    // Sizes are rounded so that a growing label reuses glyphs.
    static int PixelSize(float size);
    const Glyph& GlyphOf(TextFace face, bool bold, int pixelSize, char32_t code);
    int LineHeight(TextFace face, bool bold, int pixelSize);
    int Ascent(TextFace face, bool bold, int pixelSize);
    const GlTexture& Atlas() const { return atlas_; }
    // The font files in use, for the start-up log.
    std::string Describe() const;

private:
    TextFont() = default;
    struct Face {
        std::string file;
        std::map<int, _TTF_Font*> sizes;
    };
    _TTF_Font* FontAt(TextFace face, bool bold, int pixelSize);
    Face& FaceOf(TextFace face, bool bold);
    bool Place(int width, int height, int& x, int& y);

    Face display_;
    Face body_;
    Face bodyBold_;
    GlTexture atlas_;
    int atlasSize_ = 1024;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    std::map<std::tuple<int, int, char32_t>, Glyph> glyphs_;
};

}  // namespace sl
