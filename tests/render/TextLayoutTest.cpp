#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "render/TextLayout.h"

namespace sl::test {
namespace {

// A monospace stand-in for the font: every character is half its size wide (a blank draws
// nothing), a line is 1.25 sizes high. The glyph keeps its character in u0 and its size in height.
class MonoGlyphs : public GlyphSource {
public:
    const Glyph& GlyphOf(TextFace, bool, int px, char32_t code) override
    {
        Glyph& g = glyphs_[{px, code}];
        g.advance = px / 2;
        g.width = code == U' ' ? 0 : px / 2;
        g.height = px;
        g.u0 = static_cast<float>(code);
        return g;
    }
    int LineHeight(TextFace, bool, int px) override { return px * 5 / 4; }
    int Ascent(TextFace, bool, int px) override { return px; }

private:
    std::map<std::tuple<int, char32_t>, Glyph> glyphs_;
};

std::vector<std::string> LinesOf(const TextBlock& block)
{
    std::vector<std::string> lines;
    for (const TextLine& line : block.lines) {
        std::string text;
        for (const PlacedGlyph& p : line.glyphs) text += static_cast<char>(p.glyph->u0);
        lines.push_back(text);
    }
    return lines;
}

TextBlock Fit(const std::string& text, float pixels, Vec2 box, bool wrap = false, float unit = 1.0f)
{
    static MonoGlyphs kept;  // the block points into its source's glyphs
    return FitText(kept, ParseMarkup(text), {pixels, unit, TextFace::Display, Color{}, wrap}, box);
}

TEST(TextLayout, AMarkupSizeIsASizeInTheLabelsUnits)
{
    // The health readout: the value at its own size 30 over a label of 28, on a canvas drawn at 2/3.
    const TextBlock block = Fit("<size=30>100</size> / 100", 28 * 2 / 3.0f, {}, false, 2 / 3.0f);
    ASSERT_EQ(block.lines.size(), 1u);
    const auto& glyphs = block.lines[0].glyphs;
    EXPECT_EQ(glyphs.front().glyph->height, 20) << "the value: 30 units at 2/3";
    EXPECT_EQ(glyphs.back().glyph->height, 19) << "the rest: 28 units at 2/3, rounded";
}

TEST(TextLayout, LongLinesBreakAtBlanksWithinTheBox)
{
    // Size 20: each character 10 pixels wide.
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"TANKS DUST GLORY", 1000, {"TANKS DUST GLORY"}},
        {"TANKS DUST GLORY", 90, {"TANKS ", "DUST ", "GLORY"}},
        // The overflowing character is the first of its word: the word starts the next line whole.
        {"ABCDE FGH", 60, {"ABCDE ", "FGH"}},
        {"ONE\nTWO", 1000, {"ONE", "TWO"}},
    };
    for (const auto& c : cases) {
        const TextBlock block = Fit(c.text, 20, {c.width, 1000}, /*wrap=*/true);
        EXPECT_EQ(LinesOf(block), c.lines) << c.text << " in " << c.width;
        EXPECT_LE(block.width, c.width) << c.text;
    }
}

TEST(TextLayout, TextShrinksToFitItsBoxAndNeverBelowTheFloorWithoutOne)
{
    const struct {
        const char* what;
        const char* text;
        float pixels;
        Vec2 box;
        bool wrap;
        int glyphAtLeast, glyphAtMost;  // the first glyph's size
    } cases[] = {
        {"fits: untouched", "CONTINUE", 40, {400, 60}, false, 40, 40},
        {"too wide: shrinks", "CONTINUE", 40, {120, 60}, false, 20, 30},
        {"wrapped, too tall: shrinks and wraps again", "A LONG LINE OF TEXT HERE", 40, {200, 60}, true, 8, 30},
        {"a large count in a short line", "GOT<size=150> 2 </size>GRENADE", 48, {760, 200}, false, 30, 48},
        {"tiny window, no box: the floor", "100 / 100", 6, {}, false, 12, 12},
        {"tiny window, a box smaller still", "100 / 100", 6, {30, 10}, false, 6, 8},
    };
    for (const auto& c : cases) {
        const TextBlock block = Fit(c.text, c.pixels, c.box, c.wrap);
        if (c.box.x > 0) {
            EXPECT_LE(block.width, c.box.x + 0.5f) << c.what;
            EXPECT_LE(block.height, c.box.y + 0.5f) << c.what;
        }
        ASSERT_FALSE(block.lines.empty() || block.lines[0].glyphs.empty()) << c.what;
        const int size = block.lines[0].glyphs[0].glyph->height;
        EXPECT_GE(size, c.glyphAtLeast) << c.what;
        EXPECT_LE(size, c.glyphAtMost) << c.what;
    }
}

}  // namespace
}  // namespace sl::test
