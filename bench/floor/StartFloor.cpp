// The floor the game's start is measured against: a bare SDL2 window with an
// OpenGL 3.3 core context that presents two frames, then reports how long that
// took from the start of the process and how much memory it used at its peak.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

int main(int, char**)
{
    const auto start = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: no display: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "floor: no GL 3.3 context: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetSwapInterval(0);
    for (int frame = 0; frame < 2; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("floor: start-ms %.0f, peak-rss-mib %.1f\n", ms, usage.ru_maxrss / 1024.0);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
