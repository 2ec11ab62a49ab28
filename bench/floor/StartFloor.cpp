// The floor the game's start is measured against: a bare SDL2 window with an
// OpenGL 3.3 core context that presents two frames, then reports how long that
// took from the start of the process and how much memory it used at its peak.
//
// With --frames N it is the floor of a frame instead: N presented frames, and the
// median and 99th percentile of their times. --depth asks the window for a depth
// buffer; --stretch W H clears a W x H off-screen picture each frame and stretches
// it over the window, as the game does with its scaled 3D view.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// With frames left at 0 the program measures its start instead, and the other options are not
// used. A stretch size of 0 means no off-screen picture, and quad and bgra matter only when there
// is one.
struct FrameOptions {
    int frames = 0;
    bool depth = false;
    int stretchWidth = 0;
    int stretchHeight = 0;
    bool quad = false;  // the stretch drawn as a textured quad, not blitted
    bool bgra = false;  // the stretched picture stored in the window's own byte order
};

// Returns false on a command line it cannot read.
bool ReadOptions(int argc, char** argv, FrameOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        // The bound on i makes a flag without its value fall through to the last branch, so a
        // trailing --frames is refused rather than read past the arguments.
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--depth") == 0) {
            options.depth = true;
        } else if (std::strcmp(argv[i], "--quad") == 0) {
            options.quad = true;
        } else if (std::strcmp(argv[i], "--bgra") == 0) {
            options.bgra = true;
        } else if (std::strcmp(argv[i], "--stretch") == 0 && i + 2 < argc) {
            options.stretchWidth = std::atoi(argv[++i]);
            options.stretchHeight = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    // Both stretch sides must be positive or neither: 640 and 0 compare true with false and are
    // refused, while 0 and 0 pass and mean no stretch.
    return options.frames >= 0 && (options.stretchWidth > 0) == (options.stretchHeight > 0);
}

// The corners come from gl_VertexID, so no vertex buffer is needed. Their order suits a triangle
// strip, and halving and shifting turns a corner such as (-1, 1) into the texture coordinate (0,
// 1).
constexpr const char* kQuadVertex = R"(#version 330 core
const vec2 corners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
out vec2 vUv;
void main()
{
    vUv = corners[gl_VertexID] * 0.5 + 0.5;
    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
})";
// uPicture is never set and so keeps its default of 0, the texture unit the picture is bound to.
constexpr const char* kQuadFragment = R"(#version 330 core
uniform sampler2D uPicture;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); })";

// Needs a current GL context; the caller owns the program and deletes it.
GLuint QuadProgram()
{
    GLuint program = glCreateProgram();
    for (auto [kind, source] :
         {std::pair{GL_VERTEX_SHADER, kQuadVertex}, std::pair{GL_FRAGMENT_SHADER, kQuadFragment}}) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked here, and goes when the program is deleted.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

// Needs the window's context to be current. The result becomes the exit code of the process.
int RunFrames(SDL_Window* window, const FrameOptions& options)
{
    GLuint picture = 0;
    GLuint framebuffer = 0;
    GLuint program = 0;
    GLuint vao = 0;
    // Without a stretch all four names stay 0, and framebuffer then serves as the switch for the
    // loop and for the clean-up.
    if (options.stretchWidth > 0) {
        glGenTextures(1, &picture);
        glBindTexture(GL_TEXTURE_2D, picture);
        // The default minifying filter expects mipmaps, which this picture lacks; with a linear
        // one its single level is enough to sample.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Neither call passes pixels, so they only reserve storage. The unsized GL_RGBA leaves the
        // layout to the driver, with GL_BGRA as the hint.
        if (options.bgra)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, options.stretchWidth, options.stretchHeight, 0, GL_BGRA,
                         GL_UNSIGNED_BYTE, nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, options.stretchWidth, options.stretchHeight, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        program = QuadProgram();
        // The quad has no vertex attributes, but a core profile still refuses to draw without a
        // vertex array bound.
        glGenVertexArrays(1, &vao);
    }
    int width = 0;
    int height = 0;
    // Asked in pixels, since on a high-density display the drawable can be larger than the 1280 x
    // 720 the window was created with.
    SDL_GL_GetDrawableSize(window, &width, &height);
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(options.frames));
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; frame < options.frames; ++frame) {
        SDL_Event event;
        // Events are drained and dropped, a quit request included, so the run goes on for all its
        // frames.
        while (SDL_PollEvent(&event)) {}
        if (framebuffer) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            // The clear before this covers the whole picture whatever the viewport is.
            glViewport(0, 0, options.stretchWidth, options.stretchHeight);
            if (options.quad) {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                // Back to the window's size, or the quad would fill only a stretchWidth x
                // stretchHeight area of it.
                glViewport(0, 0, width, height);
                glUseProgram(program);
                glBindVertexArray(vao);
                glBindTexture(GL_TEXTURE_2D, picture);
                glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            } else {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
                glBlitFramebuffer(0, 0, options.stretchWidth, options.stretchHeight, 0, 0, width, height,
                                  GL_COLOR_BUFFER_BIT, GL_LINEAR);
                // The blit split the read and draw targets; this points both at the window again
                // before the swap.
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
            }
        } else {
            glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | (options.depth ? GL_DEPTH_BUFFER_BIT : 0));
        }
        SDL_GL_SwapWindow(window);
        const auto now = std::chrono::steady_clock::now();
        // Measured from the end of one swap to the end of the next, so events, drawing and
        // presenting all count. The first frame counts from just before the loop.
        times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    if (framebuffer) {
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &picture);
    }
    // The picks below index into the list and need at least one entry.
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    // With 200 sorted times the median is entry 100 and the 99th percentile entry 198; with a
    // single time both are entry 0.
    const double median = times[times.size() / 2];
    const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    std::printf("floor: frames %d, frame-median-ms %.2f, frame-p99-ms %.2f\n", options.frames, median, p99);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Taken before anything else, so that SDL's start and the creation of window and context count
    // in start-ms.
    const auto start = std::chrono::steady_clock::now();
    FrameOptions options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: strikeline_start_floor [--frames N [--depth] [--stretch W H [--quad] [--bgra]]]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: no display: %s\n", SDL_GetError());
        return 2;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    // SDL asks for a depth buffer by default, so a frame run without --depth has to request 0 bits
    // explicitly. The start measurement keeps the defaults.
    if (options.frames > 0) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depth ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    // A failed window also leaves the context null, so the one check below covers both.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "floor: no GL 3.3 context: %s\n", SDL_GetError());
        return 2;
    }
    // Applies to the current context, hence after its creation. With 0 a swap does not wait for
    // the display's refresh, which would otherwise hide the cost of the frame.
    SDL_GL_SetSwapInterval(0);
    int result = 0;
    if (options.frames > 0) {
        result = RunFrames(window, options);
    } else {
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
        // Linux gives ru_maxrss in KiB, so 51200 prints as 50.0 MiB.
        std::printf("floor: start-ms %.0f, peak-rss-mib %.1f\n", ms, usage.ru_maxrss / 1024.0);
    }
    // The context goes before the window it was made for, and SDL itself last.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}
