/*
 * Turns boxes, pictures and sweeps into triangles with premultiplied colours, gathers them in one
 * vertex list and draws them all with one shader. Begin sets the GL state and empties the list,
 * the drawing calls append to it and End sends what is left, so drawing belongs between the two. A
 * change of texture or clip rectangle sends the list early, since both apply to a whole draw call;
 * shapes therefore keep the order they were issued in.
 */
#include "render/CanvasRenderer.h"

#include <cmath>
#include <cstddef>

namespace sl {

namespace {

// Positions come in window pixels and leave in clip space: in a window 800 wide, x = 200 becomes
// 200 / 800 * 2 - 1 = -0.5. `shape` holds half width, half height and radius, equal at all corners
// of a quad, while `local` interpolates to the offset from its centre.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 tint;
layout(location = 3) in vec2 local;
layout(location = 4) in vec3 shape;
uniform vec2 screenSize;
out vec2 uv;
out vec4 color;
out vec2 offset;
out vec3 box;
void main() {
    uv = texCoord;
    color = tint;
    offset = local;
    box = shape;
    vec2 clip = position / screenSize * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
}
)";

// Pictures hold straight alpha and are premultiplied here, like the tint.
// A rounded box's edge is the zero of its distance field, smoothed over one pixel.
constexpr const char* kFragmentShader = R"(
in vec2 uv;
in vec4 color;
in vec2 offset;
in vec3 box;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    vec4 t = texture(picture, uv);
    vec4 c = vec4(t.rgb * t.a, t.a) * color;
    if (box.z > 0.0) {
        vec2 q = abs(offset) - box.xy + box.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - box.z;
        c *= clamp(0.5 - d, 0.0, 1.0);  // premultiplied: the colour fades with the alpha
    }
    fragment = c;
}
)";

Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

// Under half a step of an 8-bit channel: blending it changes no pixel, so it is not drawn.
bool Unseen(Color c) { return c.a < 0.5f / 255.0f; }

}  // namespace

std::unique_ptr<CanvasRenderer> CanvasRenderer::Create(std::string* error)
{
    auto shader = GlShader::Build(kVertexShader, kFragmentShader, error);
    if (!shader) return nullptr;
    return std::unique_ptr<CanvasRenderer>(new CanvasRenderer(std::move(*shader)));
}

CanvasRenderer::CanvasRenderer(GlShader shader)
    : shader_(std::move(shader)),
      buffer_(sizeof(Vertex), {{0, 2, offsetof(Vertex, x)},
                               {1, 2, offsetof(Vertex, u)},
                               {2, 4, offsetof(Vertex, r)},
                               {3, 2, offsetof(Vertex, localX)},
                               {4, 3, offsetof(Vertex, halfWidth)}})
{
    // Sampling a single white texel gives 1, so plain boxes can share the pictures' shader and
    // show just their tint.
    Texture white;
    white.width = 1;
    white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = GlTexture::FromPixels(white, {.mipmaps = false, .repeat = false});
    screenSize_ = shader_.Uniform("screenSize");
}

void CanvasRenderer::Begin(int pixelWidth, int pixelHeight)
{
    shader_.Use();
    glUniform2f(screenSize_, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    glUniform1i(shader_.Uniform("picture"), 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are premultiplied so that faded pictures blend without dark fringes.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // GL never generates 0 as a texture name, so the first Use of a frame binds its texture again.
    boundTexture_ = 0;
    height_ = pixelHeight;
    // Must match the disabled scissor test: with last frame's rectangle still stored, Clip would
    // skip an equal one as already set.
    clip_.reset();
    glDisable(GL_SCISSOR_TEST);
    vertices_.clear();
}

void CanvasRenderer::Clip(const std::optional<Rect>& pixels)
{
    const bool same = clip_.has_value() == pixels.has_value() &&
                      (!pixels || (clip_->min == pixels->min && clip_->max == pixels->max));
    if (same) return;
    Flush();
    clip_ = pixels;
    if (!pixels) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom.
    const int x = static_cast<int>(std::floor(pixels->min.x));
    const int y = height_ - static_cast<int>(std::ceil(pixels->max.y));
    // The left edge rounds down and the right edge up to keep partly covered columns: 10.4 to 20.2
    // gives x = 10 and width 21 - 10 = 11.
    glScissor(x, y, static_cast<int>(std::ceil(pixels->max.x)) - x,
              static_cast<int>(std::ceil(pixels->max.y - pixels->min.y)));
}

void CanvasRenderer::End()
{
    // The last batch still needs blending and its scissor rectangle, so it is drawn before both
    // are turned off.
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void CanvasRenderer::Use(const GlTexture& texture)
{
    if (texture.Id() == boundTexture_) return;
    // Flush binds boundTexture_, which must still name the old texture here, or the waiting
    // vertices would be drawn with the new one.
    Flush();
    texture.Bind(0);
    boundTexture_ = texture.Id();
}

void CanvasRenderer::Flush()
{
    if (vertices_.empty()) return;
    // A picture or a glyph uploaded since the batch began has bound its own texture: bind the batch's again.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, boundTexture_);
    buffer_.UploadVertices(std::span<const Vertex>(vertices_));
    buffer_.Draw(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

void CanvasRenderer::PushQuad(const Rect& p, const Rect& uv, Color top, Color bottom, float radius)
{
    const Color t = Premultiplied(top);
    const Color b = Premultiplied(bottom);
    const float hw = (p.max.x - p.min.x) * 0.5f;
    const float hh = (p.max.y - p.min.y) * 0.5f;
    // A corner cannot be rounder than half the shorter side: a 100 by 20 box asked for radius 30
    // gets min(30, min(50, 10)) = 10. Radius 0 skips the rounding in the shader.
    radius = std::fmin(radius, std::fmin(hw, hh));
    auto vertex = [&](float x, float y, float u, float v, const Color& c, float lx, float ly) {
        return Vertex{x, y, u, v, c.r, c.g, c.b, c.a, lx, ly, hw, hh, radius};
    };
    const Vertex a = vertex(p.min.x, p.min.y, uv.min.x, uv.min.y, t, -hw, -hh);
    const Vertex bq = vertex(p.max.x, p.min.y, uv.max.x, uv.min.y, t, hw, -hh);
    const Vertex c = vertex(p.max.x, p.max.y, uv.max.x, uv.max.y, b, hw, hh);
    const Vertex d = vertex(p.min.x, p.max.y, uv.min.x, uv.max.y, b, -hw, hh);
    vertices_.insert(vertices_.end(), {a, bq, c, a, c, d});
}

void CanvasRenderer::Box(const Rect& pixels, Color top, Color bottom, float radius)
{
    // Faded-out elements (a hit marker between hits) would cost a software rasteriser their whole area.
    if (Unseen(top) && Unseen(bottom)) return;
    if (solid_ && solid_->Valid()) {
        Use(*solid_);
        // Both uv corners are the same point, so the whole box samples that one spot of the atlas.
        PushQuad(pixels, {solidPoint_, solidPoint_}, top, bottom, radius);
        return;
    }
    Use(white_);
    PushQuad(pixels, {{0, 0}, {1, 1}}, top, bottom, radius);
}

void CanvasRenderer::Picture(const GlTexture& texture, const Rect& pixels, const Rect& uv, Color tint)
{
    if (!texture.Valid() || Unseen(tint)) return;
    Use(texture);
    PushQuad(pixels, uv, tint, tint, 0.0f);
}

void CanvasRenderer::RadialPicture(const GlTexture& texture, const Rect& pixels, float fill, Color tint)
{
    if (!texture.Valid() || fill <= 0.0f || Unseen(tint)) return;
    Use(texture);
    const Color c = Premultiplied(tint);
    const Vec2 centre = pixels.Center();
    const Vec2 half = pixels.Size() * 0.5f;
    constexpr int kSegments = 64;
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * kSegments)));
    auto at = [&](float turn) {
        const float angle = turn * 6.2831853f;
        // From the top, clockwise on screen (y grows downwards); the corners stretch the circle to the box.
        const float x = std::sin(angle), y = -std::cos(angle);
        // Dividing by the larger component pushes the circle out to a square. An eighth of a turn
        // gives x = 0.707, y = -0.707 and reach = 1.414, hence (1, -1): the top right corner, with
        // uv (1, 0).
        const float reach = 1.0f / std::fmax(std::fabs(x), std::fabs(y));
        const float px = x * reach, py = y * reach;
        return Vertex{centre.x + px * half.x,
                      centre.y + py * half.y,
                      0.5f + px * 0.5f,
                      0.5f + py * 0.5f,
                      c.r,
                      c.g,
                      c.b,
                      c.a,
                      0,
                      0,
                      0,
                      0,
                      0};
    };
    // With radius 0 the shader never reads the local offset or half sizes, so they can stay 0.
    const Vertex middle{centre.x, centre.y, 0.5f, 0.5f, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0};
    for (int i = 0; i < steps; ++i) {
        // Slices divide `fill` itself, so the sweep ends at `fill` and not at the next 64th of a
        // turn: 0.3 gives 20 slices of 0.015 turn each.
        const float from = fill * i / steps;
        const float to = fill * (i + 1) / steps;
        vertices_.insert(vertices_.end(), {middle, at(from), at(to)});
    }
}

}  // namespace sl
