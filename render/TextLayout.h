#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/Widgets.h"
#include "render/TextMarkup.h"

namespace sl {

// One glyph in the atlas: where it sits there and how it sits on the line, in pixels.
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the glyph's left edge
    int top = 0;   // from the line's top to the glyph's top edge
    int advance = 0;
};

// Where text layout gets its glyphs and line metrics from: the font, or a stand-in in tests.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Sizes are rounded so that a growing label reuses glyphs.
    static int PixelSize(float size);
    virtual const Glyph& GlyphOf(TextFace face, bool bold, int pixelSize, char32_t code) = 0;
    virtual int LineHeight(TextFace face, bool bold, int pixelSize) = 0;
    virtual int Ascent(TextFace face, bool bold, int pixelSize) = 0;
};

// Text laid out in lines, ready to draw.
struct PlacedGlyph {
    const Glyph* glyph;
    float x;
    int ascent;
    Color color;
};
struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;
    int height = 0;
    int ascent = 0;
};
struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
};

// How a label's text is set: its size in pixels, pixels per canvas unit (for the sizes its
// markup gives), face, colour, and whether long lines break at blanks within the box.
struct TextSetting {
    float pixels = 0;
    float unit = 1;
    TextFace face = TextFace::Display;
    Color color;
    bool wrap = false;
};

// Text is drawn at least this many pixels high, however small the window, unless its box is smaller.
constexpr float kSmallestTextPixels = 12.0f;

// Lays the runs out in their box (a box of no size holds anything): wrapped when asked, no smaller
// than kSmallestTextPixels, and shrunk until it fits a box it would overflow.
TextBlock FitText(GlyphSource& glyphs, const std::vector<TextRun>& runs, const TextSetting& setting, Vec2 box);

}  // namespace sl
