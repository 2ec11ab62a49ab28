#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Layout.h"
#include "render/CanvasRenderer.h"
#include "render/TextFont.h"

namespace sl {

class World;
class GameObject;

// What the pointer and the keyboard focus are doing, for the looks of buttons and fields.
struct UiLook {
    const GameObject* hovered = nullptr;
    const GameObject* pressed = nullptr;
    const GameObject* focused = nullptr;   // keyboard or gamepad focus
    const GameObject* editing = nullptr;   // the input field being typed into
    bool caretShown = false;
    const GameObject* hidden = nullptr;    // not drawn, with everything under it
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
    };

    UiCanvas(std::unique_ptr<CanvasRenderer> renderer, std::unique_ptr<TextFont> font);
    void DrawElement(GameObject& element, const LayoutBox& box, const Target& target, float alpha, const UiLook& look);
    void DrawImage(GameObject& element, const Rect& pixels, float alpha, const UiLook& look, const Target& target);
    void DrawText(const std::string& text, const Rect& pixels, const TextStyle& style, float alpha);
    const GlTexture* TextureOf(const TexturePtr& pixels);

    std::unique_ptr<CanvasRenderer> renderer_;
    std::unique_ptr<TextFont> font_;
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        GlTexture texture;
    };
    std::map<const Texture*, Uploaded> textures_;
};

}  // namespace sl
