#include "render/TextLayout.h"

#include <algorithm>

namespace sl {

int GlyphSource::PixelSize(float size)
{
    const int pixels = static_cast<int>(size + 0.5f);
    const int step = pixels < 24 ? 1 : pixels < 64 ? 2 : 4;
    return std::clamp(pixels / step * step, 6, 200);
}

namespace {

// Lays the runs out at `factor` times their sizes; a run's size is the label's unless it has its own.
TextBlock LayOut(GlyphSource& font, const std::vector<TextRun>& runs, float labelPixels, float unit, TextFace face,
                 Color labelColor, float factor, float maxWidth)
{
    std::vector<TextLine> lines(1);
    std::size_t lastBlank = 0;  // glyph index after the last blank of the current line; 0: none
    for (const TextRun& run : runs) {
        const int px = GlyphSource::PixelSize((run.size > 0 ? run.size * unit : labelPixels) * factor);
        const int height = font.LineHeight(face, run.bold, px);
        const int ascent = font.Ascent(face, run.bold, px);
        const Color color = run.color.value_or(labelColor);
        for (char32_t code : run.text) {
            TextLine* line = &lines.back();
            if (code == U'\n') {
                lines.emplace_back();
                lastBlank = 0;
                continue;
            }
            const Glyph& glyph = font.GlyphOf(face, run.bold, px, code);
            if (line->width + glyph.advance > maxWidth && lastBlank > 0) {
                // Move the words after the last blank to a new line.
                TextLine next;
                // When the word that overflows has just begun, nothing moves: the new line starts with it.
                const float shift = lastBlank < line->glyphs.size() ? line->glyphs[lastBlank].x : line->width;
                for (std::size_t i = lastBlank; i < line->glyphs.size(); ++i) {
                    PlacedGlyph moved = line->glyphs[i];
                    moved.x -= shift;
                    next.glyphs.push_back(moved);
                }
                line->glyphs.resize(lastBlank);
                line->width = shift;
                next.width = next.glyphs.empty() ? 0 : next.glyphs.back().x + next.glyphs.back().glyph->advance;
                next.height = height;
                next.ascent = ascent;
                lines.push_back(std::move(next));
                line = &lines.back();
                lastBlank = 0;
            }
            line->glyphs.push_back({&glyph, line->width, ascent, color});
            line->width += glyph.advance;
            line->height = std::max(line->height, height);
            line->ascent = std::max(line->ascent, ascent);
            if (code == U' ') lastBlank = line->glyphs.size();
        }
    }
    TextBlock block;
    for (TextLine& line : lines) {
        if (line.height == 0) line.height = font.LineHeight(face, false, GlyphSource::PixelSize(labelPixels * factor));
        // A blank that ended a wrapped line takes no room.
        float width = line.width;
        if (!line.glyphs.empty() && line.glyphs.back().glyph->width == 0) width = line.glyphs.back().x;
        block.width = std::max(block.width, width);
        block.height += line.height;
    }
    block.lines = std::move(lines);
    return block;
}

}  // namespace

TextBlock FitText(GlyphSource& glyphs, const std::vector<TextRun>& runs, const TextSetting& setting, Vec2 box)
{
    const bool boxed = box.x > 1 && box.y > 1;
    const float maxWidth = setting.wrap && box.x > 1 ? box.x : 1e9f;
    float smallest = 1e9f;
    for (const TextRun& run : runs)
        smallest = std::min(smallest, run.size > 0 ? run.size * setting.unit : setting.pixels);
    float factor = smallest < kSmallestTextPixels ? kSmallestTextPixels / smallest : 1.0f;
    auto layOut = [&] {
        return LayOut(glyphs, runs, setting.pixels, setting.unit, setting.face, setting.color, factor, maxWidth);
    };
    TextBlock block = layOut();
    // Text that does not fit its box shrinks until it does (wrapped text wraps again as it shrinks).
    for (int tries = 0; boxed && tries < 6 && (block.width > box.x + 0.5f || block.height > box.y + 0.5f); ++tries) {
        factor *= std::min(box.x / std::max(block.width, 1.0f), box.y / std::max(block.height, 1.0f)) * 0.97f;
        block = layOut();
    }
    return block;
}

}  // namespace sl
