#include "desktop/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace sl {

namespace {

void AskForCoreContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The 3D view brings its own depth buffer; the window only shows pictures laid over it,
    // and without depth a software rasteriser copies onto it by its fast path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// SDL falls back to drivers that draw nowhere when there is no display; a player
// would see nothing, so those count as no display unless asked for by name.
bool ShowsOnAScreen()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver) return false;
    if (asked && *asked) return true;
    for (const char* nowhere : {"offscreen", "dummy", "evdev"})
        if (SDL_strcasecmp(driver, nowhere) == 0) return false;
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error,
                                     const std::function<void()>& displayFound)
{
    auto fail = [error](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
#if defined(__linux__) && !defined(__ANDROID__)
    // Probing for a display that is not there prints the probes' own complaints; ask first.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !(asked && *asked)) {
        if (error) *error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display");
    if (!ShowsOnAScreen()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error) *error = "no display";
        return nullptr;
    }
    if (displayFound) displayFound();
    AskForCoreContext();

    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->fullscreen_ = options.fullscreen;
    window->window_ = SDL_CreateWindow("Strikeline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                       options.height, flags);
    if (!window->window_) return fail("cannot open a window");
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) return fail("no OpenGL 3.3 core context");
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    SDL_SetWindowMinimumSize(window->window_, 480, 320);
    return window;
}

Window::~Window()
{
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::ToggleFullscreen()
{
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

PixelSize Window::DrawableSize() const
{
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

PixelSize Window::WindowSize() const
{
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

Texture Window::ReadPixels() const
{
    const PixelSize size = DrawableSize();
    Texture shot;
    shot.width = size.width;
    shot.height = size.height;
    shot.rgba.resize(static_cast<std::size_t>(size.width) * size.height * 4);
    std::vector<unsigned char> upsideDown(shot.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL rows start at the bottom.
    const std::size_t row = static_cast<std::size_t>(size.width) * 4;
    for (int y = 0; y < size.height; ++y)
        std::copy_n(upsideDown.data() + (size.height - 1 - y) * row, row, shot.rgba.data() + y * row);
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    return shot;
}

}  // namespace sl
