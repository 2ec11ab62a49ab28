/*
 * Turns characters into patches of coverage in one shared atlas texture, each drawn through
 * SDL_ttf the first time it is asked for. A request goes from the glyph cache to the font at that
 * pixel size, then through metrics and rendering to a spot from Place() and an upload. Fonts are
 * opened once per size and stay open until the destructor. Nothing here evicts a glyph, so each
 * new face, size or character uses up atlas room for the life of the object.
 */
#include "render/TextFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <initializer_list>

namespace sl {

namespace {

// Known places of Debian's font packages, best first; DejaVu comes with every desktop.
constexpr const char* kDisplayFiles[] = {
    "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/open-sans/OpenSans-CondBold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
};
constexpr const char* kBodyFiles[] = {
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf",
    "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr const char* kBoldFiles[] = {
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf",
    "/usr/share/fonts/truetype/open-sans/OpenSans-ExtraBold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// Where a face lacks a character (a symbol, an accent, an emoji), these draw it, first that has it.
constexpr const char* kFallbackFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansMath-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Taking the array by reference keeps its length N in the type, so a list can grow without a count
// to update. The error_code overload turns an unreadable path into "not there" instead of an
// exception.
template <std::size_t N>
std::string FirstPresent(const char* const (&files)[N])
{
    for (const char* file : files) {
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return {};
}

}  // namespace

std::unique_ptr<TextFont> TextFont::Open(std::string* error)
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("text: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<TextFont> font(new TextFont());
    font->display_.file = FirstPresent(kDisplayFiles);
    font->body_.file = FirstPresent(kBodyFiles);
    font->bodyBold_.file = FirstPresent(kBoldFiles);
    // The order matters for the last of these three: bold borrows from body, so body has to be
    // settled first. If only a body file is found, display and bold both use it. An empty body
    // afterwards means neither the display nor the body list had a file.
    if (font->body_.file.empty()) font->body_.file = font->display_.file;
    if (font->display_.file.empty()) font->display_.file = font->body_.file;
    if (font->bodyBold_.file.empty()) font->bodyBold_.file = font->body_.file;
    if (font->body_.file.empty()) {
        if (error) *error = "text: no font found; install fonts-dejavu-core";
        return nullptr;
    }
    // Only paths are gathered here; a fallback is opened when a character first needs it. Having
    // none is no error.
    for (const char* file : kFallbackFiles) {
        std::error_code missing;
        if (std::filesystem::is_regular_file(file, missing)) font->fallbacks_.push_back(Face{file, {}});
    }
    font->atlas_ = GlTexture::BlankCoverage(font->atlasSize_, font->atlasSize_);
    const std::vector<unsigned char> solid(static_cast<std::size_t>(kSolid * kSolid), 255);
    // SolidPoint() counts on the white square starting at texel (1, 1), so the two must change
    // together.
    font->atlas_.Update(1, 1, kSolid, kSolid, solid.data());
    return font;
}

// The square's middle: a filtered sample there reads only its own white texels.
Vec2 TextFont::SolidPoint() const
{
    const float at = (1.0f + kSolid * 0.5f) / static_cast<float>(atlasSize_);
    return {at, at};
}

// The fonts must be closed while SDL_ttf is still initialised, so this object has to go before any
// TTF_Quit. Sizes that failed to open are stored as null and skipped.
TextFont::~TextFont()
{
    auto close = [](Face& face) {
        for (auto& [size, ttf] : face.sizes)
            if (ttf) TTF_CloseFont(ttf);
    };
    for (Face* face : {&display_, &body_, &bodyBold_}) close(*face);
    for (Face& face : fallbacks_) close(face);
}

// Display has a single weight, so `bold` makes no difference to it.
TextFont::Face& TextFont::FaceOf(TextFace face, bool bold)
{
    if (face == TextFace::Display) return display_;
    return bold ? bodyBold_ : body_;
}

_TTF_Font* TextFont::FontAt(TextFace face, bool bold, int pixelSize) { return FontOf(FaceOf(face, bold), pixelSize); }

_TTF_Font* TextFont::FontOf(Face& f, int pixelSize)
{
    auto it = f.sizes.find(pixelSize);
    if (it != f.sizes.end()) return it->second;
    TTF_Font* ttf = TTF_OpenFont(f.file.c_str(), pixelSize);
    if (ttf) TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so a broken file is tried once per size and not again
    // for each character.
    f.sizes.emplace(pixelSize, ttf);
    return ttf;
}

int TextFont::LineHeight(TextFace face, bool bold, int pixelSize)
{
    TTF_Font* ttf = FontAt(face, bold, pixelSize);
    // Without a font the pixel size stands in, so layout still gets a usable height.
    return ttf ? TTF_FontLineSkip(ttf) : pixelSize;
}

int TextFont::Ascent(TextFace face, bool bold, int pixelSize)
{
    TTF_Font* ttf = FontAt(face, bold, pixelSize);
    return ttf ? TTF_FontAscent(ttf) : pixelSize;
}

// Packs glyphs in rows from left to right, with a one-texel gap so that filtered samples do not
// pick up a neighbour. In an atlas 1024 wide with the pen at 1000, a glyph 30 wide would need
// 1031, so it starts a new row below the tallest glyph of the old one. On false, x and y are left
// untouched.
bool TextFont::Place(int width, int height, int& x, int& y)
{
    if (penX_ + width + 1 > atlasSize_) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + height + 1 > atlasSize_ || width + 2 > atlasSize_) return false;
    x = penX_;
    y = penY_;
    penX_ += width + 1;
    rowHeight_ = std::max(rowHeight_, height);
    return true;
}

const Glyph& TextFont::GlyphOf(TextFace face, bool bold, int pixelSize, char32_t code)
{
    const auto key = std::make_tuple(static_cast<int>(face) * 2 + (bold ? 1 : 0), pixelSize, code);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph glyph;
    TTF_Font* ttf = FontAt(face, bold, pixelSize);
    // A character the face lacks comes from the first fallback that has it, not as the face's box.
    if (ttf && code > U' ' && !TTF_GlyphIsProvided32(ttf, code)) {
        // The fallback is opened at the same pixel size, and metrics and picture below both come
        // from it. If none has the character, the face's own box is drawn after all.
        for (Face& fallback : fallbacks_) {
            TTF_Font* other = FontOf(fallback, pixelSize);
            if (other && TTF_GlyphIsProvided32(other, code)) {
                ttf = other;
                break;
            }
        }
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (ttf && TTF_GlyphMetrics32(ttf, code, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.advance = advance;
        // Spaces and control characters get an advance but no picture. The white is of no
        // consequence, as only alpha is copied out.
        SDL_Surface* drawn =
            code > U' ' ? TTF_RenderGlyph32_Blended(ttf, code, SDL_Color{255, 255, 255, 255}) : nullptr;
        int x = 0, y = 0;
        // When the atlas is full the glyph keeps its advance and gets no picture, so the text
        // holds its spacing with a gap there. That result is cached like any other.
        if (drawn && Place(drawn->w, drawn->h, x, y)) {
            // The glyph's coverage, rows one after the other, as the atlas wants them.
            std::vector<unsigned char> rows(static_cast<std::size_t>(drawn->w) * drawn->h);
            SDL_LockSurface(drawn);
            const int bytes = drawn->format->BytesPerPixel;
            for (int row = 0; row < drawn->h; ++row) {
                // Rows are stepped by pitch because a surface may pad them beyond width times
                // pixel size.
                const auto* line = static_cast<const unsigned char*>(drawn->pixels) + row * drawn->pitch;
                for (int col = 0; col < drawn->w; ++col) {
                    Uint32 pixel = 0;
                    std::memcpy(&pixel, line + col * bytes, static_cast<std::size_t>(std::min(bytes, 4)));
                    Uint8 r, g, b, a;
                    SDL_GetRGBA(pixel, drawn->format, &r, &g, &b, &a);
                    rows[static_cast<std::size_t>(row) * drawn->w + col] = a;
                }
            }
            SDL_UnlockSurface(drawn);
            atlas_.Update(x, y, drawn->w, drawn->h, rows.data());
            glyph.width = drawn->w;
            glyph.height = drawn->h;
            const float size = static_cast<float>(atlasSize_);
            glyph.u0 = x / size;
            glyph.v0 = y / size;
            glyph.u1 = (x + drawn->w) / size;
            glyph.v1 = (y + drawn->h) / size;
        }
        if (drawn) SDL_FreeSurface(drawn);
    }
    // Failures are cached as well, so a character that cannot be drawn costs the font work only
    // once.
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace sl
