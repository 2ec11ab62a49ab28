#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace sl {

class Game;
class World;

// Draws the 3D scene of the world into the window before the user interface
// goes over it; without one the window shows a plain backdrop. True when it wrote
// every pixel of the window, so the backdrop need not be cleared.
using WorldPainter = std::function<bool(World& world, int pixelWidth, int pixelHeight)>;
// Milliseconds a mission's 3D view takes at a quality level on this machine; 0 when it cannot be drawn.
using QualityMeasure = std::function<double(World& world, int level, int pixelWidth, int pixelHeight)>;

struct DesktopSetup {
    WorldPainter paintWorld;
    // Draws a scene just loaded where no one sees it, so its first frame finds everything the
    // driver needs ready; true when the scene has a 3D view. Part of the load, not of a frame.
    WorldPainter warmWorld;
    QualityMeasure measureQuality;  // picks the start quality on a machine met for the first time
    std::string assetsFolder;       // pictures and sounds behind the resource paths
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};

// Opens the window and plays: events, whole 1/60 s steps, draw, present, until
// the window closes (or --frames, or the end of --script). Without a display it
// says so in one line and returns the bad-command-line exit code.
// The world painter is let go before the window closes, so its GL objects go with their context.
int RunDesktop(Game& game, DesktopSetup& setup);

// The window, the renderer and the sound live in a module of their own that only a windowed run
// opens: a headless run loads none of their libraries. The module's one entry point, which runs
// RunDesktop with the 3D painter (dynamic resolution on or off):
using FrontEntry = int (*)(Game& game, DesktopSetup& setup, bool dynamicResolution);
inline constexpr const char* kFrontEntryName = "strikeline_front_run";
inline constexpr const char* kFrontModuleName = "strikeline-front.so";

// Opens the module (beside the program, or in ../lib/strikeline of an installed one) and runs
// the window from it; when it cannot, says why in one line and returns the bad-command-line code.
int RunDesktopModule(Game& game, DesktopSetup& setup, bool dynamicResolution);

}  // namespace sl
