#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Widgets.h"
#include "render/GlTexture.h"
#include "render/TextLayout.h"

struct _TTF_Font;

namespace sl {

// The faces of the game's text, opened from the system's font packages, with
// every glyph drawn once into one atlas texture at the pixel sizes asked for.
class TextFont : public GlyphSource {
public:
    // Nothing, with the reason, when not even the fallback face is installed.
    static std::unique_ptr<TextFont> Open(std::string* error);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    const Glyph& GlyphOf(TextFace face, bool bold, int pixelSize, char32_t code) override;
    int LineHeight(TextFace face, bool bold, int pixelSize) override;
    int Ascent(TextFace face, bool bold, int pixelSize) override;
    const GlTexture& Atlas() const { return atlas_; }
    // A point of the atlas that is solid white, so that plain boxes can be drawn from the
    // same texture as the text and share its draws.
    Vec2 SolidPoint() const;

private:
    TextFont() = default;
    struct Face {
        std::string file;
        std::map<int, _TTF_Font*> sizes;
    };
    _TTF_Font* FontAt(TextFace face, bool bold, int pixelSize);
    _TTF_Font* FontOf(Face& face, int pixelSize);
    Face& FaceOf(TextFace face, bool bold);
    bool Place(int width, int height, int& x, int& y);

    Face display_;
    Face body_;
    Face bodyBold_;
    std::vector<Face> fallbacks_;
    GlTexture atlas_;
    int atlasSize_ = 1024;
    static constexpr int kSolid = 4;  // the white square's side, at the atlas's first corner
    int penX_ = 1 + kSolid + 1, penY_ = 1, rowHeight_ = kSolid;
    std::map<std::tuple<int, int, char32_t>, Glyph> glyphs_;
};

}  // namespace sl
