/*
 * Turns the command line into an Options value or an exit code. With no arguments it returns the
 * headless demo at once; otherwise CLI11 fills most fields directly, while values that need a
 * conversion go to locals and are copied over after the parse. Help and errors are printed here,
 * so a caller that gets no options only has to exit with the code.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "content/Scenes.h"

namespace sl {

// An empty variable counts as unset. With only HOME=/home/user the result is
// /home/user/.local/share/strikeline; with neither variable the path starts at the current folder.
std::string DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/strikeline";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/strikeline";
}

std::string DefaultConfigDir()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/strikeline";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/strikeline";
}

ParseResult ParseOptions(int argc, char** argv)
{
    Options options;
    // The program's name alone. Returning here means that no option other than the ones set below
    // leaves its default.
    if (argc <= 1) {
        options.demo = true;
        options.headless = true;
        options.dataDir = DefaultDataDir();
        options.configDir = DefaultConfigDir();
        return {options, kExitOk};
    }

    CLI::App app{"Strikeline: a campaign of 60 missions.", "strikeline"};
    std::string date;
    // -1 marks frames and scene as not given. The checks on both options refuse negative numbers,
    // so a user cannot pass it.
    long long frames = -1;
    int scene = -1;
    app.add_flag("--headless", options.headless, "No window; frames of exactly 1/60 s");
    app.add_option("--data-dir", options.dataDir, "Folder of the profile and other files");
    app.add_option("--config-dir", options.configDir, "Folder of the desktop settings (text size, captions)");
    app.add_option("--seed", options.seed, "Seed of the random numbers");
    app.add_option("--date", date, "The local date the game sees, YYYY-MM-DD");
    auto* scriptOption = app.add_option("--script", options.script, "Scenario script to run")->check(CLI::ExistingFile);
    auto* framesOption =
        app.add_option("--frames", frames, "Frames to run (presented frames when windowed) without a script")
            ->check(CLI::NonNegativeNumber);
    app.add_flag("--trace", options.trace, "Print each scene load and each screen that becomes active");
    auto* demoOption =
        app.add_flag("--demo", options.demo, "Play the built-in first run headless on a throwaway profile");
    // The script, frames and demo options were kept in variables for these exclusions: giving one
    // of them together with --console is a parse error.
    app.add_flag("--console", options.console, "Run script lines from standard input as they arrive")
        ->excludes(scriptOption)
        ->excludes(framesOption)
        ->excludes(demoOption);
    // The value is not read afterwards; the flag's effect is to conflict with --fullscreen.
    bool windowed = false;
    std::string vsync = "on";
    auto* fullscreen =
        app.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 or Alt+Enter toggles)");
    app.add_flag("--windowed", windowed, "Start in a window (the default)")->excludes(fullscreen);
    app.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(320, 16384));
    app.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(240, 16384));
    app.add_option("--vsync", vsync, "Wait for the display's refresh: on or off")->check(CLI::IsMember({"on", "off"}));
    std::string dynamicResolution = "on";
    app.add_option("--dynamic-resolution", dynamicResolution,
                   "Draw the 3D view at a scale that follows the frame time: on or off")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_option("--scene", scene, "Build index of the scene to start in")->check(CLI::Range(0, kSceneCount - 1));
    app.add_flag("--stats", options.stats, "On exit, print frames, start time, frame times and peak memory");
    app.add_flag("--autoplay", options.autoplay, "The bot plays every mission through the input actions");

    try {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise asking for
        // help would end as a bad command line.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return {std::nullopt, kExitOk};
    } catch (const CLI::ParseError& e) {
        std::cerr << "strikeline: " << e.what() << "\n";
        return {std::nullopt, kExitBadCommandLine};
    }

    if (!date.empty()) {
        options.date = ParseLocalDate(date);
        if (!options.date) {
            std::cerr << "strikeline: --date: not a date of the form YYYY-MM-DD: " << date << "\n";
            return {std::nullopt, kExitBadCommandLine};
        }
    }
    if (frames >= 0) options.frames = frames;
    if (scene >= 0) options.scene = scene;
    options.vsync = vsync == "on";
    options.dynamicResolution = dynamicResolution == "on";
    // Applied after the parse, so --demo is headless whatever the other options say.
    if (options.demo) options.headless = true;
    // Also catches a folder given as an empty string, which keeps the promise that both are never
    // empty.
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    if (options.configDir.empty()) options.configDir = DefaultConfigDir();
    return {options, kExitOk};
}

}  // namespace sl
