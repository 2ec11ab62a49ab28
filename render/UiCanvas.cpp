/*
 * Draws the world's active canvases, and the on-screen keyboard over them, through one
 * CanvasRenderer. Draw resets the state of the frame, then ForEachShown walks the layout and hands
 * each visible element, with its combined alpha, to DrawElement, which paints its components back
 * to front by way of DrawImage and DrawText. PicturesShown uses the same walk to list pictures
 * still to be decoded, so both agree on what is visible. Uploaded textures stay in two maps
 * between frames, one keyed by pixels and one by picture source, until their owner is gone.
 */
#include "render/UiCanvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "render/TextLayout.h"
#include "render/TextMarkup.h"

namespace sl {

namespace {

// The game's palette: dark slate panels with a warm gold accent.
constexpr Color kPanelTop{0.13f, 0.17f, 0.23f, 0.92f};
constexpr Color kPanelBottom{0.07f, 0.09f, 0.13f, 0.92f};
constexpr Color kAccentTop{1.00f, 0.74f, 0.22f, 1.0f};
constexpr Color kAccentBottom{0.93f, 0.47f, 0.10f, 1.0f};
constexpr Color kTrack{0.05f, 0.06f, 0.09f, 0.85f};
constexpr Color kFocus{1.0f, 0.85f, 0.35f, 1.0f};
constexpr Color kHint{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kVeil{0.0f, 0.0f, 0.0f, 0.6f};
constexpr float kCornerRadius = 14.0f;  // canvas units

Color Times(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Color Mix(Color a, Color tint) { return {a.r * tint.r, a.g * tint.g, a.b * tint.b, a.a * tint.a}; }
Color Brighter(Color c, float by)
{
    return {std::fmin(1.0f, c.r * by), std::fmin(1.0f, c.g * by), std::fmin(1.0f, c.b * by), c.a};
}

// How far a playing clip has made its element visible: fades in and out, and
// the pop-ins of elements whose clips end in "In" or "Pop".
float ClipAlpha(const GameObject& element)
{
    const Animation* animation = element.GetComponent<Animation>();
    if (!animation || !animation->IsPlaying()) return 1.0f;
    const auto clip = animation->clips.find(animation->CurrentClip());
    // A clip that is not in the map, or has no length, counts as 1 long, which keeps the division
    // below defined.
    const float length = clip != animation->clips.end() && clip->second.length > 0 ? clip->second.length : 1.0f;
    const float t = std::clamp(animation->ClipTime() / length, 0.0f, 1.0f);
    const std::string& name = animation->CurrentClip();
    // The end of the clip's name picks the direction: a quarter of the way through, "FadeOut"
    // gives 0.75 and "FadeIn" 0.25. Clips with other endings leave the element fully visible.
    if (name.ends_with("Out")) return 1.0f - t;
    if (name.ends_with("In") || name.ends_with("Pop")) return t;
    return 1.0f;
}

// Looks at direct, active children and no deeper; DrawImage uses it to avoid writing a caption
// under a button's own label.
bool HasLabelChild(const GameObject& element)
{
    for (auto& child : element.Children())
        if (child->ActiveSelf() && child->GetComponent<Label>()) return true;
    return false;
}

// The name a placeholder button shows: its picture's name, with blanks between words.
std::string Caption(const std::string& name)
{
    std::string caption;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A blank goes in just where a capital follows a small letter: "PlayAgain" becomes "PLAY
        // AGAIN", while a run of capitals stays together. The casts matter because the character
        // functions are undefined for negative values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            caption += ' ';
        caption += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return caption;
}

}  // namespace

// Canvas space has its origin in the middle with y upwards; pixels start at the top left with y
// downwards, so the top edge comes from max.y. On an 800 by 600 canvas at scale 2, the rectangle
// from (-400, 200) to (0, 300) becomes (0, 0) to (800, 200).
Rect UiCanvas::Target::ToPixels(const Rect& r) const
{
    const float halfW = canvasSize.x * 0.5f, halfH = canvasSize.y * 0.5f;
    return {{(r.min.x + halfW) * scale, (halfH - r.max.y) * scale},
            {(r.max.x + halfW) * scale, (halfH - r.min.y) * scale}};
}

std::unique_ptr<UiCanvas> UiCanvas::Create(std::string* error)
{
    auto renderer = CanvasRenderer::Create(error);
    if (!renderer) return nullptr;
    auto font = TextFont::Open(error);
    if (!font) return nullptr;
    return std::unique_ptr<UiCanvas>(new UiCanvas(std::move(renderer), std::move(font)));
}

UiCanvas::UiCanvas(std::unique_ptr<CanvasRenderer> renderer, std::unique_ptr<TextFont> font)
    : renderer_(std::move(renderer)), font_(std::move(font))
{
    renderer_->DrawBoxesFrom(font_->Atlas(), font_->SolidPoint());
}

Vec2 UiCanvas::CanvasSizeFor(const Canvas& canvas, int pixelWidth, int pixelHeight)
{
    return CanvasSize(canvas, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
}

void UiCanvas::ForEachShown(World& world, int pixelWidth, int pixelHeight, const GameObject* hidden,
                            const ShownVisit& visit)
{
    for (auto& root : world.Roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !root->ActiveSelf()) continue;
        Target target;
        target.width = pixelWidth;
        target.height = pixelHeight;
        target.canvasSize = CanvasSizeFor(*canvas, pixelWidth, pixelHeight);
        // One scale, taken from the width, serves both axes.
        target.scale = pixelWidth / target.canvasSize.x;
        // Alpha multiplies down the tree: a child at 0.5 in a parent at 0.5 is visited with 0.25.
        // This relies on the walk reaching parents before their children; a parent that is not in
        // the map counts as fully visible.
        std::unordered_map<const GameObject*, float> alphas;
        ForEachLayoutElement(*root, target.canvasSize, [&](GameObject& element, const LayoutBox& box) {
            const auto parent = alphas.find(element.Parent());
            const float shown = &element == hidden ? 0.0f : 1.0f;
            const float alpha = (parent == alphas.end() ? 1.0f : parent->second) * ClipAlpha(element) * shown;
            // Stored before the early return, so that the children of a hidden or faded element
            // find its zero here and vanish with it.
            alphas[&element] = alpha;
            if (alpha <= 0.003f) return;
            visit(element, box, target, alpha);
        });
    }
}

void UiCanvas::Draw(World& world, int pixelWidth, int pixelHeight, const UiLook& look)
{
    // A texture goes with the last picture that used it: cycling promotion would otherwise keep every one it showed.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.source.expired(); });
    std::erase_if(sourced_, [](const auto& entry) { return entry.second.source.expired(); });
    // Opens this frame's one place for uploading a background picture; PictureTexture takes it.
    backgroundUploaded_ = false;
    // DrawText reads both of these members, for labels, captions and keys alike, so they have to
    // be set before the walk starts.
    textScale_ = look.textScale;
    textEdges_ = look.overWorld;
    renderer_->Begin(pixelWidth, pixelHeight);
    ForEachShown(world, pixelWidth, pixelHeight, look.hidden,
                 [&](GameObject& element, const LayoutBox& box, const Target& target, float alpha) {
                     // Set for each element, also when it has no clip, since otherwise the clip of
                     // the element before it would still hold.
                     renderer_->Clip(box.clip ? std::optional<Rect>(target.ToPixels(*box.clip)) : std::nullopt);
                     DrawElement(element, box, target, alpha, look);
                 });
    // Drawn after the walk, so that it lies over all the canvases.
    if (!look.keyboard.keys.empty()) DrawKeyboard(look.keyboard, pixelWidth, pixelHeight);
    renderer_->End();
}

std::vector<std::shared_ptr<const PixelSource>> UiCanvas::PicturesShown(World& world, int pixelWidth, int pixelHeight)
{
    std::vector<std::shared_ptr<const PixelSource>> shown;
    std::unordered_set<const PixelSource*> seen;
    ForEachShown(world, pixelWidth, pixelHeight, nullptr,
                 [&](GameObject& element, const LayoutBox&, const Target&, float) {
                     const Image* image = element.GetComponent<Image>();
                     // Pictures that already carry decoded pixels need no work and are left out.
                     if (!image || !image->Enabled() || !image->picture || image->picture->decoded) return;
                     const std::shared_ptr<const PixelSource>& source = image->picture->source;
                     // Pictures decoded in the background are on their way already.
                     if (source && !source->Background() && seen.insert(source.get()).second) shown.push_back(source);
                 });
    return shown;
}

namespace {

constexpr float kKeyboardMargin = 0.25f;  // key widths round the keys

// The extent of the keys in key widths: the furthest right edge and the bottom of the lowest row,
// each row being 1 high. A key at column 9 that is 1.5 wide makes the grid 10.5 wide.
Vec2 KeyboardGrid(const KeyboardLook& keyboard)
{
    Vec2 grid;
    for (const KeyCap& key : keyboard.keys)
        grid = {std::fmax(grid.x, key.column + key.width), std::fmax(grid.y, key.row + 1.0f)};
    return grid;
}

}  // namespace

Rect UiCanvas::KeyboardRect(const KeyboardLook& keyboard, int pixelWidth, int pixelHeight)
{
    const Vec2 grid = KeyboardGrid(keyboard);
    // Without keys there is nothing to divide by below.
    if (grid.x <= 0) return {};
    // Over the bottom of the window, small enough to leave the field being typed into in view.
    const float unit = std::fmin(pixelWidth * 0.9f / grid.x, pixelHeight * 0.4f / grid.y);
    // In a 1000 by 500 window, a grid of 10 by 4 gets a unit of min(90, 50) = 50 and a margin of
    // 12.5. The panel is then 525 by 225 with its corner at (237.5, 262.5), which leaves one more
    // margin free beneath it.
    const float margin = unit * kKeyboardMargin;
    const Vec2 size{grid.x * unit + 2 * margin, grid.y * unit + 2 * margin};
    const Vec2 origin{(pixelWidth - size.x) * 0.5f, pixelHeight - size.y - margin};
    return {origin, origin + size};
}

void UiCanvas::DrawKeyboard(const KeyboardLook& keyboard, int pixelWidth, int pixelHeight)
{
    const Rect panel = KeyboardRect(keyboard, pixelWidth, pixelHeight);
    // Gets the unit back from the panel's width by undoing the sum in KeyboardRect: 525 / (10 +
    // 0.5) is 50. A change to the margins there has to be made here too.
    const float unit = panel.Size().x / (KeyboardGrid(keyboard).x + 2 * kKeyboardMargin);
    const float margin = unit * kKeyboardMargin;
    const Vec2 origin = panel.min;
    // The last element drawn may have left its clip set.
    renderer_->Clip(std::nullopt);
    auto opaque = [](Color c) { return Color{c.r, c.g, c.b, 1.0f}; };  // the screen behind must not show through
    renderer_->Box(panel, opaque(kPanelTop), opaque(kPanelBottom), margin);
    // Taken off each side of a key, so neighbours stand two gaps apart: 6 pixels at a unit of 50.
    const float gap = unit * 0.06f;
    for (std::size_t i = 0; i < keyboard.keys.size(); ++i) {
        const KeyCap& key = keyboard.keys[i];
        const Vec2 min = origin + Vec2{margin + key.column * unit + gap, margin + key.row * unit + gap};
        const Rect rect{min, min + Vec2{key.width * unit - 2 * gap, unit - 2 * gap}};
        const bool selected = i == keyboard.selected;
        renderer_->Box(rect, selected ? kAccentTop : kTrack, selected ? kAccentBottom : kTrack, unit * 0.12f);
        const TextStyle style{unit * 0.42f, TextAlign::Center, TextFace::Display, false, Color{}};
        DrawText(std::string(key.caption), rect, style, 1.0f);
    }
}

const GlTexture* UiCanvas::TextureOf(const TexturePtr& pixels)
{
    if (!pixels) return nullptr;
    auto it = textures_.find(pixels.get());
    // The key is a bare address, which a new picture may get once the old one is freed. The
    // expired check keeps such a picture from being shown with its predecessor's texture.
    if (it != textures_.end() && !it->second.source.expired()) return &it->second.texture;
    // Interface art is drawn near its own size, where plain filtering is sharp: no mipmaps to build.
    Uploaded uploaded{pixels, GlTexture::FromPixels(*pixels, {.mipmaps = false, .repeat = false})};
    // The pointer returned leads into this map entry, so it must not be kept beyond the frame:
    // Draw's sweep may remove the entry.
    auto& slot = textures_[pixels.get()] = std::move(uploaded);
    return slot.texture.Valid() ? &slot.texture : nullptr;
}

// Pictures decoded in the background arrive while the game plays: one is uploaded a frame, so
// several arriving together never make one frame long. The screen's own art is all there at once.
const GlTexture* UiCanvas::PictureTexture(const Picture& picture)
{
    const bool background = picture.source && picture.source->Background();
    // Art that is not decoded yet and does not load in the background is fetched and uploaded on
    // the spot. It is cached by its source, because its pixels are let go after the upload and
    // could not serve as a key.
    if (picture.source && !picture.decoded && !background) {
        // Looked up before the source is asked for pixels, so that a picture already uploaded is
        // not fetched again.
        auto it = sourced_.find(picture.source.get());
        if (it != sourced_.end() && !it->second.source.expired()) return &it->second.texture;
        const TexturePtr pixels = picture.source->Pixels();
        if (!pixels) return nullptr;
        UploadedSource uploaded{picture.source, GlTexture::FromPixels(*pixels, {.mipmaps = false, .repeat = false})};
        // Has to follow the upload, which reads the pixels.
        picture.source->DropPixels();
        auto& slot = sourced_[picture.source.get()] = std::move(uploaded);
        return slot.texture.Valid() ? &slot.texture : nullptr;
    }
    TexturePtr pixels = picture.Pixels();
    if (!pixels) return nullptr;
    if (background) {
        auto it = textures_.find(pixels.get());
        const bool uploaded = it != textures_.end() && !it->second.source.expired();
        // The frame's place is taken: the null makes DrawImage leave the picture out, and it gets
        // another chance in the next frame. Pictures uploaded earlier pass through without using
        // the place.
        if (!uploaded && backgroundUploaded_) return nullptr;
        backgroundUploaded_ = backgroundUploaded_ || !uploaded;
    }
    return TextureOf(pixels);
}

void UiCanvas::DrawElement(GameObject& element, const LayoutBox& box, const Target& target, float alpha,
                           const UiLook& look)
{
    const Rect pixels = target.ToPixels(box.rect);
    // Pixels per canvas unit for this element, its own scale included. The absolute value keeps
    // text and line sizes positive when the element is flipped.
    const float unit = target.scale * std::fabs(box.scale.y);
    const RectLayout* layout = element.GetComponent<RectLayout>();
    const Image* art = element.GetComponent<Image>();
    // A panel that covers the screen without art of that size dims what lies behind it.
    if (layout && layout->blocksClicks && (!art || !art->Enabled() || art->nativeSize))
        renderer_->Box(pixels, Times(kVeil, alpha));
    if (const Image* image = art; image && image->Enabled()) DrawImage(element, pixels, alpha, look, target);
    // Pictures made at run time (downloaded promotion, the native ad's card) fill their rectangle.
    if (const RawImage* raw = element.GetComponent<RawImage>(); raw && raw->Enabled())
        if (const GlTexture* texture = TextureOf(raw->texture))
            renderer_->Picture(*texture, pixels, {{0, 0}, {1, 1}}, Times(raw->color, alpha));

    if (const Slider* slider = element.GetComponent<Slider>()) {
        const float range = slider->maxValue - slider->minValue;
        // A slider whose ends are equal sits at 0 instead of dividing by zero. From 0 to 10, a
        // value of 2.5 gives 0.25, which puts the knob at x = 150 in a box from 100 to 300.
        const float t = range > 0 ? (slider->Value() - slider->minValue) / range : 0.0f;
        const float mid = pixels.Center().y;
        const float track = 10.0f * unit;
        const float knob = 26.0f * unit;
        // The knob's centre follows the pointer across the slider's box; the track reaches a knob
        // further at each end, so at 0 and 1 the knob still sits on it.
        const Rect bar{{pixels.min.x - knob, mid - track}, {pixels.max.x + knob, mid + track}};
        renderer_->Box(bar, Times(kTrack, alpha), track);
        const float x = pixels.min.x + (pixels.max.x - pixels.min.x) * std::clamp(t, 0.0f, 1.0f);
        // The gold part ends at the knob's centre, and the knob is drawn afterwards to cover that
        // end.
        renderer_->Box({bar.min, {x, bar.max.y}}, Times(kAccentTop, alpha), Times(kAccentBottom, alpha), track);
        const bool hot = look.hovered == &element || look.pressed == &element || look.focused == &element;
        renderer_->Box({{x - knob, mid - knob}, {x + knob, mid + knob}}, Times(hot ? kFocus : Color{}, alpha), knob);
    }

    if (const InputField* field = element.GetComponent<InputField>()) {
        const bool editing = look.editing == &element;
        renderer_->Box(pixels, Times(kTrack, alpha), kCornerRadius * unit);
        if (editing || look.focused == &element) {
            const float w = 3.0f * unit;
            renderer_->Box({{pixels.min.x, pixels.max.y - w}, {pixels.max.x, pixels.max.y}}, Times(kFocus, alpha));
        }
        const bool empty = field->Text().empty();
        const TextStyle style{44.0f * unit, TextAlign::Center, TextFace::Body, false, empty ? kHint : Color{}, unit};
        // The placeholder gives way as soon as editing starts, so an empty field being edited
        // shows the caret alone.
        std::string shown = empty && !editing ? field->placeholder : field->Text();
        if (editing && look.caretShown) shown += "|";
        DrawText(shown, pixels, style, alpha);
    }

    if (const Label* label = element.GetComponent<Label>(); label && label->Enabled()) {
        // The unit goes along so that sizes in the markup scale like the label's own: at 1.5
        // pixels a unit, a font size of 40 is 60 pixels and <size=20> is 30.
        const TextStyle style{label->fontSize * unit, label->alignment, label->face, label->wrap, label->color, unit};
        DrawText(label->text, pixels, style, alpha);
    }

    // The frame's four bars start 6 units outside the button and are 4 thick, which leaves 2 units
    // free between frame and button.
    if (look.focused == &element && element.GetComponent<Button>()) {
        const float w = 4.0f * unit, pad = 6.0f * unit;
        const Rect r{{pixels.min.x - pad, pixels.min.y - pad}, {pixels.max.x + pad, pixels.max.y + pad}};
        const Color c = Times(kFocus, alpha);
        renderer_->Box({r.min, {r.max.x, r.min.y + w}}, c);
        renderer_->Box({{r.min.x, r.max.y - w}, r.max}, c);
        renderer_->Box({r.min, {r.min.x + w, r.max.y}}, c);
        renderer_->Box({{r.max.x - w, r.min.y}, r.max}, c);
    }
}

void UiCanvas::DrawImage(GameObject& element, const Rect& pixelsIn, float alpha, const UiLook& look,
                         const Target& target)
{
    const Image& image = *element.GetComponent<Image>();
    const Button* button = element.GetComponent<Button>();
    const GlTexture* texture = image.picture ? PictureTexture(*image.picture) : nullptr;
    Rect pixels = pixelsIn;
    // At native size a texture pixel counts as one canvas unit, and the picture is centred on the
    // layout rectangle, whose own size is then ignored.
    if (texture && image.nativeSize) {
        const Vec2 half{texture->Width() * target.scale * 0.5f, texture->Height() * target.scale * 0.5f};
        pixels = {pixelsIn.Center() - half, pixelsIn.Center() + half};
    }
    if (pixels.Size().x <= 0.5f || pixels.Size().y <= 0.5f) return;

    Color tint = image.color;
    // The first state that applies wins: a button that cannot be used is dimmed even while
    // pressed, and a pressed one darkens even while hovered.
    if (button) {
        if (!button->interactable)
            tint = {tint.r * 0.55f, tint.g * 0.55f, tint.b * 0.55f, tint.a * 0.7f};
        else if (look.pressed == &element)
            tint = {tint.r * 0.78f, tint.g * 0.78f, tint.b * 0.78f, tint.a};
        else if (look.hovered == &element || look.focused == &element)
            tint = Brighter(tint, 1.15f);
    }
    tint = Times(tint, alpha);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);

    if (texture) {
        if (image.fillMethod == FillMethod::Radial) {
            renderer_->RadialPicture(*texture, pixels, fill, tint);
        } else {
            // Rectangle and texture coordinates are cut by the same share, so the picture is
            // uncovered from the left and not squeezed: a fill of 0.25 on 200 pixels shows 50
            // pixels of the first quarter.
            const Rect part{pixels.min, {pixels.min.x + (pixels.max.x - pixels.min.x) * fill, pixels.max.y}};
            renderer_->Picture(*texture, part, {{0, 0}, {fill, 1}}, tint);
        }
        return;
    }

    // A picture decoded in the background shows once its pixels are there, and not at all if they never come.
    if (image.picture && image.picture->source && image.picture->source->Background()) return;
    // No pixels behind the picture: a shaded rounded box in its place, gold for buttons.
    const float radius = kCornerRadius * target.scale;
    const bool accent = button != nullptr;
    // The tint already holds the button's state and the alpha, so the substitute box fades and
    // reacts as the picture would.
    const Color top = Mix(accent ? kAccentTop : kPanelTop, tint);
    const Color bottom = Mix(accent ? kAccentBottom : kPanelBottom, tint);
    const Rect part{pixels.min, {pixels.min.x + (pixels.max.x - pixels.min.x) * fill, pixels.max.y}};
    renderer_->Box(part, top, bottom, radius);
    if (button && !HasLabelChild(element)) {
        const float height = pixels.Size().y / target.scale;
        // The size is chosen in canvas units and then turned into pixels: a button 100 units high
        // gets 42, one 30 high gets the minimum of 18.
        const TextStyle style{std::clamp(height * 0.42f, 18.0f, 64.0f) * target.scale, TextAlign::Center,
                              TextFace::Display, false, Color{}};
        DrawText(Caption(image.picture ? image.picture->name : element.Name()), pixels, style, alpha);
    }
}

void UiCanvas::DrawText(const std::string& text, const Rect& pixels, const TextStyle& style, float alpha)
{
    if (text.empty() || style.size < 1.0f) return;
    const Vec2 box = pixels.Size();
    const TextBlock block =
        FitText(*font_, ParseMarkup(text),
                {style.size * textScale_, style.unit * textScale_, style.face, style.color, style.wrap}, box);
    // Over the 3D view, light text would vanish on a sunlit wall or a road mark: it gets a dark
    // copy a pixel or two down and right, drawn first, from the same atlas and so in the same draw.
    const float shift = std::fmax(1.0f, std::round(style.size * textScale_ / 28.0f));
    // Pass 0 draws the dark copies of the whole text and pass 1 the text itself, so no shadow
    // falls on a neighbouring letter. Without edges the loop starts at pass 1.
    for (int pass = textEdges_ ? 0 : 1; pass < 2; ++pass) {
        const bool edge = pass == 0;
        float y = pixels.Center().y - block.height * 0.5f;
        for (const TextLine& line : block.lines) {
            float x = pixels.Center().x - line.width * 0.5f;
            // A box without width has no sides to align to, so its lines stay centred on its
            // position.
            if (style.alignment == TextAlign::Left && box.x > 1) x = pixels.min.x;
            if (style.alignment == TextAlign::Right && box.x > 1) x = pixels.max.x - line.width;
            // Runs of different sizes share the baseline of the line's largest ascent: where that
            // is 40, a glyph with an ascent of 24 starts 16 pixels lower.
            const float baseline = y + line.ascent;
            for (const PlacedGlyph& p : line.glyphs) {
                if (p.glyph->width == 0) continue;
                // Whole pixels keep the glyphs sharp, as they are drawn at the very size they have
                // in the atlas.
                const float gx = std::round(x + p.x) + (edge ? shift : 0.0f);
                const float gy = std::round(baseline - p.ascent) + (edge ? shift : 0.0f);
                const Rect quad{{gx, gy}, {gx + p.glyph->width, gy + p.glyph->height}};
                // The perceived brightness of the colour: pure green, at 0.587, gets a dark copy,
                // while pure red, at 0.299, goes without.
                const float light = 0.299f * p.color.r + 0.587f * p.color.g + 0.114f * p.color.b;
                if (edge && light < 0.5f) continue;
                const Color color = edge ? Color{0.0f, 0.0f, 0.0f, 0.7f * p.color.a} : p.color;
                renderer_->Picture(font_->Atlas(), quad, {{p.glyph->u0, p.glyph->v0}, {p.glyph->u1, p.glyph->v1}},
                                   Times(color, alpha));
            }
            y += line.height;
        }
    }
}

}  // namespace sl
