#pragma once

#include <memory>
#include <string>

#include "platform/Texture.h"

struct SDL_Window;

namespace sl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The SDL window with its OpenGL 3.3 core context, loaded through libepoxy.
class Window {
public:
    // The window, or null with the reason in `error` (no display, no GL 3.3).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Present();
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }
    // Pixels to draw into; larger than the window's size on a high-DPI screen.
    PixelSize DrawableSize() const;
    PixelSize WindowSize() const;
    // What the last drawn frame shows, rows from the top.
    Texture ReadPixels() const;
    SDL_Window* Handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace sl
