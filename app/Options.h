#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "desktop/Window.h"
#include "platform/LocalDate.h"

namespace sl {

struct Options {
    bool headless = false;
    std::string dataDir;    // resolved: never empty after parsing
    std::string configDir;  // the desktop settings' folder; resolved likewise
    std::uint64_t seed = 1;
    std::optional<LocalDate> date;
    std::string script;
    bool console = false;  // script lines from standard input, run as they arrive
    std::optional<long long> frames;
    std::optional<int> scene;  // the build index to start in
    bool trace = false;
    bool demo = false;  // no arguments at all, or --demo: the built-in first run
    // The window, when not headless.
    bool fullscreen = false;
    int width = WindowOptions{}.width;
    int height = WindowOptions{}.height;
    bool vsync = true;
    bool dynamicResolution = true;  // the 3D view's scale follows the frame time
    bool stats = false;             // one line of speed and memory figures on exit
    bool autoplay = false;          // the bot plays the missions
};

struct ParseResult {
    std::optional<Options> options;  // nothing: exit with `exitCode`
    int exitCode = 0;
};

// Exit codes of the program.
constexpr int kExitOk = 0;
constexpr int kExitScriptFailed = 1;
constexpr int kExitBadCommandLine = 2;

// Parses the command line; prints the help or a one-line reason itself.
ParseResult ParseOptions(int argc, char** argv);

// $XDG_DATA_HOME/strikeline, else ~/.local/share/strikeline.
std::string DefaultDataDir();
// Where the desktop build keeps its own settings: $XDG_CONFIG_HOME/strikeline, else ~/.config/strikeline.
std::string DefaultConfigDir();

}  // namespace sl
