#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace sl {

class Game;
class World;

// Draws the 3D scene of the world into the window before the user interface
// goes over it; without one the window shows a plain backdrop.
using WorldPainter = std::function<void(World& world, int pixelWidth, int pixelHeight)>;

struct DesktopSetup {
    WorldPainter paintWorld;
    std::string assetsFolder;  // pictures and sounds behind the resource paths
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};

// Opens the window and plays: events, whole 1/60 s steps, draw, present, until
// the window closes (or --frames, or the end of --script). Without a display it
// says so in one line and returns the bad-command-line exit code.
// The world painter is let go before the window closes, so its GL objects go with their context.
int RunDesktop(Game& game, DesktopSetup& setup);

}  // namespace sl
