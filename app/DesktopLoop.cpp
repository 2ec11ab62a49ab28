#include <SDL.h>
#include <unistd.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

#include "app/Console.h"
#include "app/Desktop.h"
#include "app/FrameSteps.h"
#include "platform/Accessibility.h"
#include "app/Game.h"
#include "app/StartQuality.h"
#include "audio/Mixer.h"
#include "content/Scenes.h"
#include "desktop/DesktopInput.h"
#include "desktop/UiPointer.h"
#include "desktop/VirtualPad.h"
#include "desktop/Window.h"
#include "kit/TouchControls.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"
#include "profile/ProfileKeys.h"
#include "render/UiCanvas.h"
#include "services/FileResources.h"
#include "services/InputBindings.h"
#include "services/PngCodec.h"
#include "platform/FrameRate.h"

namespace sl {

namespace {

using Clock = std::chrono::steady_clock;
using Result = std::optional<std::string>;

constexpr int kMaxStepsPerFrame = 5;  // after a stall the game slows down instead of racing
constexpr int kScriptFramesPerPresent = 6;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Frame times for --stats.
struct Stats {
    long long frames = 0;
    double startMs = 0;
    std::vector<double> frameMs;
    // The longest wait from the end of a scene's load to its first presented frame that shows
    // the 3D view; a scene without one (the menus) is not counted.
    double firstViewMs = -1;

    void Print() const
    {
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) {
            return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, std::size_t(q * sorted.size()))];
        };
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::string firstView;
        if (firstViewMs >= 0)
            firstView = ", first-view-ms " + std::to_string(static_cast<int>(std::lround(firstViewMs)));
        std::printf("stats: frames %lld, start-ms %.0f, frame-ms median %.2f p99 %.2f%s, peak-rss-mib %.1f\n", frames,
                    startMs, at(0.5), at(0.99), firstView.c_str(), usage.ru_maxrss / 1024.0);
        std::fflush(stdout);
    }
};

// Everything the window needs, alive for one windowed run.
class Desktop {
public:
    Desktop(Game& game, const DesktopSetup& setup, std::unique_ptr<Window> window, std::unique_ptr<UiCanvas> canvas,
            TouchControls& actions)
        : game_(game),
          setup_(setup),
          window_(std::move(window)),
          canvas_(std::move(canvas)),
          actions_(actions),
          pointer_(game.GetWorld()),
          input_(game.GetWorld(), actions, pointer_, *window_, *game.Bindings())
    {}

    int Play();
    // Plays in real time as Play does, running the console's lines between frames as they arrive.
    int PlayWithConsole(ConsoleInput& console);
    // One simulation step taken when real time asks for it: a console line's frames.
    void StepInRealTime();
    // One presented frame of what the world shows now; the script runner's frames come here too.
    void Present();
    Result Screenshot(const std::string& path);
    Result Locate(std::string_view name) const;
    // The test gamepad: "pad a", "pad hold x", "pad axis righttrigger 1", "pad detach", ...
    Result Pad(std::string_view args);
    // The pointer pressed on an element, moved by DX DY window pixels and let go: "drag NAME DX DY".
    Result Drag(std::string_view args);
    // The dump's `window`: focus, mouse capture, full screen and size.
    nlohmann::json WindowState() const;
    Stats& GetStats() { return stats_; }
    // Pictures decoded ahead of the first frame: what it did not upload is let go after it.
    void DropAfterFirstFrame(std::vector<std::shared_ptr<const PixelSource>> sources)
    {
        decodedAhead_ = std::move(sources);
    }
    // Runs `then` once, right after the first frame is on the screen.
    void AfterFirstFrame(std::function<void(PixelSize)> then) { afterFirstFrame_ = std::move(then); }
    // After every presented frame: the pictures decoded for the first one are let go. Once that
    // frame shows, what waits for it runs, then the game controllers are looked for and the
    // audio device starts opening (loading the sound libraries and finding the devices would
    // only hold the first frame back); until the device is open the game is silent.
    void AfterPresent()
    {
        for (const auto& source : decodedAhead_) source->DropPixels();
        decodedAhead_.clear();
        if (auto then = std::exchange(afterFirstFrame_, nullptr)) {
            then(window_->DrawableSize());
            // The time it took is no time the game owes.
            last_ = Clock::now();
            steps_.Discard();
        }
        if (devicesAsked_) return;
        devicesAsked_ = true;
        input_.OpenControllers();
        mixer_.OpenInBackground(
            [](const std::string& error) { std::cerr << "strikeline: no sound (" << error << ")\n"; });
    }

private:
    void PollEvents();
    // One pass of the real-time loop: the events, at most `most` of the whole steps real time
    // owes, and a presented frame once no step is owed (or after a stall). The steps taken.
    int Advance(int most);
    // True when the frame shows the 3D view.
    bool Draw();
    // The interface over the frame; `overWorld` when a 3D view lies under it.
    void DrawInterface(int width, int height, bool overWorld);
    // After a step that loaded a scene: readies the new scene's drawing while the last frame
    // (the loading panel) still shows, and starts its clocks after that.
    void NoteLoad();
    void FollowFocus();
    bool MissionPlayed() const;

    Game& game_;
    const DesktopSetup& setup_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<UiCanvas> canvas_;
    TouchControls& actions_;
    UiPointer pointer_;
    DesktopInput input_;
    Mixer mixer_;
    VirtualPad pad_;  // plugged in by the first "pad" command
    Stats stats_;
    bool paused_ = false;
    Clock::time_point lastPresent_ = Clock::now();
    Clock::time_point last_ = Clock::now();
    FrameSteps steps_{kFrameTime, kMaxStepsPerFrame};
    std::uint64_t loadsSeen_ = 0;
    std::optional<Clock::time_point> loadedAt_;  // a scene built since the last presented frame
    std::vector<std::shared_ptr<const PixelSource>> decodedAhead_;
    std::function<void(PixelSize)> afterFirstFrame_;
    bool devicesAsked_ = false;
};

// The window closed while a console line was running frames.
struct WindowClosed {};

// A mission is being played while its "Pause" button could be pressed: not in
// the menus, not on the pause panel or the result screen that cover it.
bool Desktop::MissionPlayed() const { return pointer_.Clickable("Pause") != nullptr; }

void Desktop::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) input_.Handle(event);
    FollowFocus();
    input_.SetPlaying(MissionPlayed());
    actions_.SetTouchLastUsed(input_.LastDevice() == InputDevice::Touch);
}

// Losing the focus or being minimised pauses the game and its sound; coming back resumes both.
void Desktop::FollowFocus()
{
    const bool away = !input_.Focused() || input_.Minimised();
    if (away == paused_) return;
    paused_ = away;
    game_.GetWorld().SetApplicationPaused(away);
    mixer_.Pause(away);
}

bool Desktop::Draw()
{
    const PixelSize size = window_->DrawableSize();
    glViewport(0, 0, size.width, size.height);
    // A 3D view writes every pixel; only a window without one needs its backdrop cleared.
    const bool view = setup_.paintWorld && setup_.paintWorld(game_.GetWorld(), size.width, size.height);
    if (!view) {
        glViewport(0, 0, size.width, size.height);
        glClearColor(0.05f, 0.07f, 0.10f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    DrawInterface(size.width, size.height, view);
    return view;
}

void Desktop::DrawInterface(int width, int height, bool overWorld)
{
    GameObject* pad = game_.GetWorld().Find("PadPanel");
    UiLook look = pointer_.Look(SDL_GetTicks() / 500 % 2 == 0);
    if (input_.LastDevice() != InputDevice::Touch) look.hidden = pad;
    look.overWorld = overWorld;
    if (const OnScreenKeyboard* keyboard = input_.ShownKeyboard()) look.keyboard = keyboard->Look();
    if (const AccessibilityStore* reach = game_.GetWorld().GetServices().accessibility)
        look.textScale = reach->Current().TextScale();
    pointer_.SetViewport(width, height);
    canvas_->Draw(game_.GetWorld(), width, height, look);
}

void Desktop::NoteLoad()
{
    const std::uint64_t loads = game_.GetWorld().SceneLoads();
    if (loads == loadsSeen_) return;
    loadsSeen_ = loads;
    if (setup_.warmWorld) {
        // Drawn into the back picture and never shown: the next frame draws every pixel again.
        const PixelSize size = window_->DrawableSize();
        glViewport(0, 0, size.width, size.height);
        if (setup_.warmWorld(game_.GetWorld(), size.width, size.height)) DrawInterface(size.width, size.height, true);
        glFinish();
    }
    // The load and its warm-up are no time the game owes, and the steps owed from before
    // are not played into the new scene: play starts from here.
    last_ = Clock::now();
    steps_.Discard();
    loadedAt_ = last_;
}

void Desktop::Present()
{
    PollEvents();
    mixer_.Sync(game_.GetWorld());
    Draw();
    window_->Present();
    const Clock::time_point now = Clock::now();
    if (stats_.frames == 0)
        stats_.startMs = Milliseconds(now - setup_.processStart);
    else
        stats_.frameMs.push_back(Milliseconds(now - lastPresent_));
    lastPresent_ = now;
    ++stats_.frames;
    AfterPresent();
}

int Desktop::Advance(int most)
{
    PollEvents();
    NoteLoad();  // a scene loaded between frames: by the command line or a console line
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    if (paused_ && input_.Minimised()) {
        steps_.Discard();
        SDL_Delay(50);
        return 0;
    }
    const FrameSteps::Pass pass = steps_.Advance(elapsed, most);
    const int steps = pass.steps;
    int taken = 0;
    while (taken < steps) {
        if (taken == 0) input_.FeedLook();
        game_.GetWorld().Step(kFrameTime);
        if (taken == 0) input_.LookFed();
        ++taken;
        if (game_.GetWorld().SceneLoads() != loadsSeen_) {
            NoteLoad();
            break;
        }
    }
    if (!pass.present) return taken;
    mixer_.Sync(game_.GetWorld());
    const bool view = Draw();
    window_->Present();
    const Clock::time_point shown = Clock::now();
    if (loadedAt_ && view) {
        stats_.firstViewMs = std::max(stats_.firstViewMs, Milliseconds(shown - *loadedAt_));
        loadedAt_.reset();
    }
    if (stats_.frames == 0)
        stats_.startMs = Milliseconds(shown - setup_.processStart);
    else
        stats_.frameMs.push_back(Milliseconds(shown - lastPresent_));
    lastPresent_ = shown;
    ++stats_.frames;
    AfterPresent();
    return taken;
}

int Desktop::Play()
{
    const auto frames = game_.GetOptions().frames;
    last_ = Clock::now();
    steps_.Discard();
    while (!input_.QuitRequested() && (!frames || stats_.frames < *frames)) Advance(kMaxStepsPerFrame);
    return kExitOk;
}

void Desktop::StepInRealTime()
{
    do {
        if (input_.QuitRequested()) throw WindowClosed{};
    } while (Advance(1) == 0);
}

int Desktop::PlayWithConsole(ConsoleInput& console)
{
    ScriptRunner& runner = game_.Runner();
    game_.realTimeStep = [this] { StepInRealTime(); };
    last_ = Clock::now();
    steps_.Discard();
    try {
        while (!input_.QuitRequested() && !runner.QuitRequested()) {
            while (auto line = console.Next(/*wait=*/false)) {
                RunConsoleLine(runner, *line);
                if (runner.QuitRequested() || input_.QuitRequested()) break;
            }
            if (console.DroppedLongLine()) std::cerr << "console: a line over 64 KiB was dropped" << std::endl;
            if (runner.QuitRequested()) break;
            Advance(kMaxStepsPerFrame);
            std::fflush(stdout);  // what the frames printed (a trace) reaches a reader at once
        }
    } catch (const WindowClosed&) {
        std::cout.flush();
    }
    game_.realTimeStep = nullptr;
    return kExitOk;
}

nlohmann::json Desktop::WindowState() const
{
    const PixelSize size = window_->WindowSize();
    const GameObject* widget = pointer_.Look(false).focused;
    return {{"focused", input_.Focused()},
            {"captured", input_.Captured()},
            {"fullscreen", window_->Fullscreen()},
            {"width", size.width},
            {"height", size.height},
            {"uiFocus", widget ? nlohmann::json(widget->Path()) : nlohmann::json(nullptr)}};
}

Result Desktop::Screenshot(const std::string& path)
{
    if (path.empty()) return "screenshot: expected a file name";
    Draw();
    const Texture shot = window_->ReadPixels();
    window_->Present();
    const std::vector<unsigned char> png = PngCodec().EncodePng(shot);
    if (png.empty()) return "screenshot: the picture could not be encoded";
    // Written aside and renamed, so a reader never sees half a picture.
    const std::string aside = path + ".part";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) return "screenshot: cannot write " + path;
    }
    std::error_code error;
    std::filesystem::rename(aside, path, error);
    if (error) return "screenshot: cannot write " + path + ": " + error.message();
    return std::nullopt;
}

// The script's short names for the D-pad; every other name is SDL's own ("a", "x", "leftshoulder", ...).
SDL_GameControllerButton PadButton(std::string_view name)
{
    constexpr std::pair<std::string_view, SDL_GameControllerButton> kShortNames[] = {
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    for (const auto& [shortName, button] : kShortNames)
        if (name == shortName) return button;
    return VirtualPad::ButtonNamed(name).value_or(SDL_CONTROLLER_BUTTON_INVALID);
}

// "pad BUTTON" presses and lets go; "pad hold|release BUTTON"; "pad axis NAME VALUE";
// "pad attach|detach". The first use plugs the test pad in.
Result Desktop::Pad(std::string_view args)
{
    std::istringstream words{std::string(args)};
    std::string verb;
    words >> verb;
    if (verb.empty()) return "pad: expected a button, hold, release, axis, attach or detach";
    if (verb == "detach") {
        pad_.Detach();
        PollEvents();
        return std::nullopt;
    }
    std::string error;
    if (!pad_.Attached()) {
        if (!pad_.Attach(&error)) return "pad: no virtual pad (" + error + ")";
        PollEvents();
    }
    if (verb == "attach") return std::nullopt;
    if (verb == "axis") {
        std::string name;
        float value = 0;
        if (!(words >> name >> value) || !std::isfinite(value)) return "pad: expected axis NAME VALUE";
        const auto axis = VirtualPad::AxisNamed(name);
        if (!axis) return "pad: unknown axis \"" + name + "\"";
        pad_.SetAxis(*axis, value);
        PollEvents();
        return std::nullopt;
    }
    const bool hold = verb == "hold", release = verb == "release";
    std::string name = verb;
    if ((hold || release) && !(words >> name)) return "pad: expected " + verb + " BUTTON";
    const SDL_GameControllerButton button = PadButton(name);
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return "pad: unknown button \"" + name + "\"";
    if (!release) {
        pad_.SetButton(button, true);
        PollEvents();
    }
    if (!hold) {
        pad_.SetButton(button, false);
        PollEvents();
    }
    return std::nullopt;
}

Result Desktop::Drag(std::string_view args)
{
    std::istringstream words{std::string(args)};
    std::string name;
    Vec2 by;
    if (!(words >> name >> by.x >> by.y)) return "drag: expected NAME DX DY";
    GameObject* element = game_.GetWorld().Find(name);
    GameObject* root = element ? CanvasRootOf(*element) : nullptr;
    if (!root) return "drag: no active element named \"" + name + "\" on a canvas";
    const PixelSize size = window_->DrawableSize();
    const Vec2 canvas = CanvasSize(*root->GetComponent<Canvas>(), float(size.width), float(size.height));
    const float scale = size.width / canvas.x;
    const Vec2 centre = LayoutOf(*element, canvas)->rect.Center();
    const Vec2 from{(centre.x + canvas.x / 2) * scale, (canvas.y / 2 - centre.y) * scale};
    constexpr int kSteps = 8;
    pointer_.PointerDown(from);
    for (int i = 1; i <= kSteps; ++i) pointer_.PointerMove(from + by * (float(i) / kSteps));
    pointer_.PointerUp(from + by);
    return std::nullopt;
}

// Where an element is drawn, in window pixels from the top left: "locate NAME x0 y0 x1 y1";
// "OnScreenKeyboard" is the gamepad's keyboard while it shows.
Result Desktop::Locate(std::string_view name) const
{
    if (const OnScreenKeyboard* keyboard = input_.ShownKeyboard(); keyboard && name == "OnScreenKeyboard") {
        const PixelSize size = window_->DrawableSize();
        const Rect r = UiCanvas::KeyboardRect(keyboard->Look(), size.width, size.height);
        std::printf("locate %s %.0f %.0f %.0f %.0f\n", "OnScreenKeyboard", r.min.x, r.min.y, r.max.x, r.max.y);
        std::fflush(stdout);
        return std::nullopt;
    }
    GameObject* element = game_.GetWorld().Find(name);
    GameObject* root = element ? CanvasRootOf(*element) : nullptr;
    if (!root) return "locate: no active element named \"" + std::string(name) + "\" on a canvas";
    const PixelSize size = window_->DrawableSize();
    const Vec2 canvas = CanvasSize(*root->GetComponent<Canvas>(), float(size.width), float(size.height));
    const float scale = size.width / canvas.x;
    const Rect r = LayoutOf(*element, canvas)->rect;
    std::printf("locate %s %.0f %.0f %.0f %.0f\n", std::string(name).c_str(), (r.min.x + canvas.x / 2) * scale,
                (canvas.y / 2 - r.max.y) * scale, (r.max.x + canvas.x / 2) * scale, (canvas.y / 2 - r.min.y) * scale);
    std::fflush(stdout);
    return std::nullopt;
}

// The quality the platform starts at (the settings screen applies the player's own when
// it is entered). A machine met for the first time is measured once.
void PickStartQuality(Game& game, const DesktopSetup& setup, PixelSize size)
{
    std::optional<std::string> chosen;
    for (const auto& entry : game.Prefs().Entries())
        if (entry.key == keys::GraphicsQuality)
            if (const auto* value = std::get_if<std::string>(&entry.value)) chosen = *value;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    World& world = game.GetWorld();
    const int level = StartQuality(
        chosen, game.GetOptions().dataDir + "/" + kQualityMemoFile, renderer ? renderer : "", [&](int quality) {
            return setup.measureQuality ? setup.measureQuality(world, quality, size.width, size.height) : 0.0;
        });
    world.GetServices().display->qualityLevel = level;
}

// The scene the window opens on: the one asked for, else the main menu (a script loads its
// own; the bot without a scene has already asked for the stored mission).
std::optional<int> FirstScene(const Options& options)
{
    if (options.scene) return options.scene;
    if (options.script.empty() && !options.autoplay) return kMenuScene;
    return std::nullopt;
}

// Builds the scene and decodes the pictures its first frame at this size shows; those
// pictures, for their pixels to be let go if the frame did not upload them.
std::vector<std::shared_ptr<const PixelSource>> BuildAhead(Engine& world, int scene, int width, int height)
{
    world.LoadSceneNow(scene);
    std::vector<std::shared_ptr<const PixelSource>> shown = UiCanvas::PicturesShown(world, width, height);
    for (const auto& source : shown) source->Pixels();
    return shown;
}

}  // namespace

int RunDesktop(Game& game, DesktopSetup& setup)
{
    const Options& options = game.GetOptions();
    // Windowed, resource paths resolve to the files of the assets folder.
    const ImageCodec& codec = game.Keep(std::make_unique<PngCodec>());
    game.GetWorld().SetResources(std::make_unique<FileResources>(setup.assetsFolder, codec, std::cerr));
    // The first scene is built, and the pictures of its first frame decoded, on a thread of
    // its own while the window, its GL context and the canvas are made. Nothing else touches the
    // world until it is joined.
    std::future<std::vector<std::shared_ptr<const PixelSource>>> ahead;
    const std::optional<int> first = FirstScene(options);
    const auto buildAhead = [&] {
        if (!first) return;
        ahead = std::async(std::launch::async, [&world = game.GetWorld(), scene = *first, &options] {
            return BuildAhead(world, scene, options.width, options.height);
        });
    };
    std::string error;
    auto window = Window::Open({options.width, options.height, options.fullscreen, options.vsync}, &error, buildAhead);
    if (!window) {
        std::cerr << "strikeline: cannot open the game window (" << error
                  << "); run with --headless to play without one\n";
        return kExitBadCommandLine;
    }
    auto canvas = UiCanvas::Create(&error);
    if (!canvas) {
        std::cerr << "strikeline: " << error << "\n";
        return kExitBadCommandLine;
    }
    std::vector<std::shared_ptr<const PixelSource>> decodedAhead =
        ahead.valid() ? ahead.get() : decltype(ahead.get()){};
    TouchControls* actions = game.Touch();
    if (!actions) {
        std::cerr << "strikeline: no input actions to feed\n";
        return kExitBadCommandLine;
    }
    // A 3D view is drawn at the measured quality from its first frame; the menu, which does not
    // depend on it, shows first, and a machine met for the first time is measured behind it.
    const bool menuFirst = first == kMenuScene;
    if (!menuFirst) PickStartQuality(game, setup, window->DrawableSize());
    Desktop desktop(game, setup, std::move(window), std::move(canvas), *actions);
    desktop.DropAfterFirstFrame(std::move(decodedAhead));
    if (menuFirst) desktop.AfterFirstFrame([&game, &setup](PixelSize size) { PickStartQuality(game, setup, size); });

    int result = kExitOk;
    // The window's own commands, for a script or the console.
    if (!options.script.empty() || options.console) {
        game.Runner().AddCommand("screenshot", [&desktop](std::string_view args) {
            return desktop.Screenshot(std::string(script::Trim(args)));
        });
        game.Runner().AddCommand("locate",
                                 [&desktop](std::string_view args) { return desktop.Locate(script::Trim(args)); });
        game.Runner().AddCommand("pad", [&desktop](std::string_view args) { return desktop.Pad(script::Trim(args)); });
        game.Runner().AddCommand("drag", [&desktop](std::string_view args) { return desktop.Drag(args); });
    }
    game.Dump().AddSection("window", [&desktop] { return desktop.WindowState(); });
    if (!options.script.empty()) {
        // A script steps frames as fast as it can; drawing every one of them under software GL
        // would make a scenario take minutes, so a watcher sees every few frames and each
        // screenshot draws afresh.
        game.afterFrame = [&desktop, frame = 0]() mutable {
            if (++frame % kScriptFramesPerPresent == 0) desktop.Present();
        };
        desktop.Present();
        result = game.Runner().RunFile(options.script);
        game.afterFrame = nullptr;
    } else {
        if (options.console) {
            ConsoleInput console(STDIN_FILENO);
            result = desktop.PlayWithConsole(console);
        } else {
            result = desktop.Play();
        }
    }
    game.Dump().RemoveSection("window");
    if (options.stats) desktop.GetStats().Print();
    setup.paintWorld = nullptr;
    setup.warmWorld = nullptr;
    return result;
}

}  // namespace sl
