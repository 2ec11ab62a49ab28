#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Layout.h"
#include "platform/Resources.h"
#include "render/CanvasRenderer.h"
#include "render/TextFont.h"

namespace sl {

class World;
class GameObject;

// One key of the on-screen keyboard: its caption and its place in key widths.
struct KeyCap {
    std::string_view caption;
    int row = 0;          // 0 at the top
    float column = 0.0f;  // the key's left edge
    float width = 1.0f;
};

// The on-screen keyboard a gamepad types with, drawn over the bottom of the window.
struct KeyboardLook {
    std::span<const KeyCap> keys;  // none: not shown
    std::size_t selected = 0;
};

// What the pointer and the keyboard focus are doing, for the looks of buttons and fields.
struct UiLook {
    const GameObject* hovered = nullptr;
    const GameObject* pressed = nullptr;
    const GameObject* focused = nullptr;  // keyboard or gamepad focus
    const GameObject* editing = nullptr;  // the input field being typed into
    bool caretShown = false;
    const GameObject* hidden = nullptr;  // not drawn, with everything under it
    float textScale = 1.0f;              // the player's text size; text that then overflows its box shrinks to fit
    bool overWorld = false;              // drawn over the 3D view: light text gets a dark edge to read on any ground
    KeyboardLook keyboard;
};

// Draws every canvas of the world over the window: images, labels, buttons,
// sliders and input fields, with the fades their animations play. It only reads the scene.
class UiCanvas {
public:
    static std::unique_ptr<UiCanvas> Create(std::string* error);

    void Draw(World& world, int pixelWidth, int pixelHeight, const UiLook& look);
    // Pixels per canvas unit and the canvas size for a window; the pointer maps through them.
    static Vec2 CanvasSizeFor(const Canvas& canvas, int pixelWidth, int pixelHeight);
    TextFont& Font() { return *font_; }
    // Where the on-screen keyboard is drawn, in window pixels from the top left.
    static Rect KeyboardRect(const KeyboardLook& keyboard, int pixelWidth, int pixelHeight);
    // The pictures from the build's files that a Draw at this size would show now, each
    // once, in drawing order: the ones to decode ahead of the first frame. Touches no GL.
    static std::vector<std::shared_ptr<const PixelSource>> PicturesShown(World& world, int pixelWidth, int pixelHeight);

private:
    struct Target {
        int width = 0;
        int height = 0;
        Vec2 canvasSize;
        float scale = 1.0f;
        Rect ToPixels(const Rect& canvasRect) const;
    };
    struct TextStyle {
        float size;
        TextAlign alignment;
        TextFace face;
        bool wrap;
        Color color;
        float unit = 1.0f;  // pixels per canvas unit, for the sizes the text's markup gives
    };

    UiCanvas(std::unique_ptr<CanvasRenderer> renderer, std::unique_ptr<TextFont> font);
    // Every element a draw shows, with its box, its canvas and how visible its fades leave it.
    using ShownVisit = std::function<void(GameObject&, const LayoutBox&, const Target&, float alpha)>;
    static void ForEachShown(World& world, int pixelWidth, int pixelHeight, const GameObject* hidden,
                             const ShownVisit& visit);
    void DrawElement(GameObject& element, const LayoutBox& box, const Target& target, float alpha, const UiLook& look);
    void DrawImage(GameObject& element, const Rect& pixels, float alpha, const UiLook& look, const Target& target);
    void DrawKeyboard(const KeyboardLook& keyboard, int pixelWidth, int pixelHeight);
    void DrawText(const std::string& text, const Rect& pixels, const TextStyle& style, float alpha);
    const GlTexture* TextureOf(const TexturePtr& pixels);
    float textScale_ = 1.0f;
    bool textEdges_ = false;  // this frame
    const GlTexture* PictureTexture(const Picture& picture);

    std::unique_ptr<CanvasRenderer> renderer_;
    std::unique_ptr<TextFont> font_;
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        GlTexture texture;
    };
    std::map<const Texture*, Uploaded> textures_;
    // Pictures decoded from the build's files, by their source: their pixels are let go once
    // uploaded (decoded again if ever needed), so the upload outlives them.
    struct UploadedSource {
        std::weak_ptr<const PixelSource> source;
        GlTexture texture;
    };
    std::map<const PixelSource*, UploadedSource> sourced_;
    bool backgroundUploaded_ = false;  // this frame
};

}  // namespace sl
