#pragma once

#include <functional>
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

// What the input reads of a window and does to it: its sizes, to place the pointer, and the
// switch to full screen (F11, Alt+Enter).
class InputWindow {
public:
    virtual ~InputWindow() = default;
    virtual PixelSize DrawableSize() const = 0;
    virtual PixelSize WindowSize() const = 0;
    virtual void ToggleFullscreen() = 0;
};

// The SDL window with its OpenGL 3.3 core context, loaded through libepoxy.
class Window : public InputWindow {
public:
    // The window, or null with the reason in `error` (no display, no GL 3.3). `displayFound`
    // runs once a display has answered, before the window and its context are made (the
    // longest part): work started there overlaps them.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error,
                                        const std::function<void()>& displayFound = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Present();
    void ToggleFullscreen() override;
    bool Fullscreen() const { return fullscreen_; }
    // Pixels to draw into; larger than the window's size on a high-DPI screen.
    PixelSize DrawableSize() const override;
    PixelSize WindowSize() const override;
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
