#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Layout.h"
#include "platform/Math.h"
#include "render/GlBuffer.h"
#include "render/GlShader.h"
#include "render/GlTexture.h"

namespace sl {

// Draws flat 2D shapes in window pixels (origin top left, y down), batched
// until the texture changes: tinted pictures, rounded rectangles with soft
// edges, radial sweeps and glyphs.
class CanvasRenderer {
public:
    static std::unique_ptr<CanvasRenderer> Create(std::string* error);

    void Begin(int pixelWidth, int pixelHeight);
    void End();

    // A rectangle, optionally rounded, shaded from `top` to `bottom`.
    void Box(const Rect& pixels, Color top, Color bottom, float radius = 0.0f);
    void Box(const Rect& pixels, Color color, float radius = 0.0f) { Box(pixels, color, color, radius); }
    // Part of a texture (uv from the top left) over a rectangle.
    void Picture(const GlTexture& texture, const Rect& pixels, const Rect& uv, Color tint);
    // The picture swept clockwise from the top by `fill` (0 to 1).
    void RadialPicture(const GlTexture& texture, const Rect& pixels, float fill, Color tint);
    // Cuts what follows to a rectangle of the window (nothing: the whole window).
    void Clip(const std::optional<Rect>& pixels);
    // Boxes are drawn from this white point of `texture` (the text's atlas), so that boxes
    // and text between two pictures go in one draw. The texture must stay while boxes are drawn.
    void DrawBoxesFrom(const GlTexture& texture, Vec2 point)
    {
        solid_ = &texture;
        solidPoint_ = point;
    }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY, halfWidth, halfHeight, radius;
    };
    CanvasRenderer(GlShader shader);
    void Use(const GlTexture& texture);
    void Flush();
    void PushQuad(const Rect& pixels, const Rect& uv, Color top, Color bottom, float radius);

    GlShader shader_;
    GlBuffer buffer_;
    GlTexture white_;
    const GlTexture* solid_ = nullptr;
    Vec2 solidPoint_;
    GLint screenSize_ = -1;
    GLuint boundTexture_ = 0;
    int height_ = 0;
    std::optional<Rect> clip_;
    std::vector<Vertex> vertices_;
};

}  // namespace sl
