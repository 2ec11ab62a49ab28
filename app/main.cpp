/*
 * Starts the program: options, assets folder and settings are read in turn, and a step that fails
 * ends the process with an exit code. A Game is then run as the demo, on the desktop or headless.
 * The demo branches off before the data folder is made because it uses a temporary one, and it
 * shares RunHeadless with plain headless runs.
 */
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include <unistd.h>

#include "app/Console.h"
#include "app/Desktop.h"
#include "app/Game.h"
#include "app/Options.h"
#include "platform/AssetsFolder.h"
#include "services/SettingsFile.h"

namespace {

// A type that a signal handler may write. The handler does nothing else; the loop in RunHeadless
// looks at the flag between frames, so a frame under way is finished.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

bool MakeDataDir(const std::string& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and by what is at the path.
    if (error || !std::filesystem::is_directory(dir)) {
        std::cerr << "strikeline: --data-dir: cannot create " << dir << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

// The build's settings; without them there are no keys or store to talk to.
std::optional<sl::GameSettings> LoadSettings(const std::string& assetsFolder)
{
    sl::SettingsFile::Result read = sl::SettingsFile::Read(sl::SettingsFile::DefaultPath(assetsFolder));
    if (!read.settings) std::cerr << "strikeline: " << read.error << "\n";
    return read.settings;
}

int RunHeadless(sl::Game& game, const sl::Options& options)
{
    // Loaded first, so that a script, the console and the plain loop alike start from this scene.
    // A script wins over the console when both are given.
    if (options.scene) game.GetWorld().LoadSceneNow(*options.scene);
    if (!options.script.empty()) return game.Runner().RunFile(options.script);
    if (options.console) {
        sl::ConsoleInput input(STDIN_FILENO);
        return sl::RunHeadlessConsole(game, input);
    }
    // With these handlers a signal ends the loop instead of the process, so the function returns
    // normally and the Game is destroyed in order.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // Without a frame count this runs until a signal comes; a count of 0 runs no frame.
    for (long long frame = 0; !stopRequested && (!options.frames || frame < *options.frames); ++frame) game.Frame();
    return sl::kExitOk;
}

// The built-in first run, headless on a throwaway profile, printing each scene and screen
// entered; the player's own profile is untouched.
int RunDemo(sl::Options options, const sl::GameSettings& settings, const std::string& assetsFolder)
{
    std::error_code error;
    // A fresh folder of our own, made with a name no one could have taken before us.
    std::string folder = (std::filesystem::temp_directory_path(error) / "strikeline-demo-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in place, so `folder` holds the real path
    // afterwards.
    if (error || !::mkdtemp(folder.data())) {
        std::cerr << "strikeline: --demo: cannot make a folder in " << std::filesystem::temp_directory_path(error)
                  << ": " << std::strerror(errno) << "\n";
        return sl::kExitBadCommandLine;
    }
    // `options` is a copy, so these changes stay within the demo.
    options.dataDir = folder;
    options.script = assetsFolder + "/menu/first_run.txt";
    options.trace = true;
    std::cout << "Strikeline demo: a first run on a fresh profile (" << options.dataDir << ")\n";
    int result = sl::kExitOk;
    {
        // The inner scope destroys the game before its folder is removed, so its destructor still
        // finds the profile there.
        sl::Game game(options, settings);
        result = game.Started() ? RunHeadless(game, options) : sl::kExitBadCommandLine;
    }
    // With an error code this does not throw, and a folder left behind does not change the demo's
    // result.
    std::filesystem::remove_all(folder, error);
    std::cout << (result == sl::kExitOk ? "Demo finished: mission 1 won, mission 2 open.\n" : "Demo failed.\n");
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    sl::DesktopSetup desktop;
    sl::ParseResult parsed = sl::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    const sl::Options& options = *parsed.options;

    const sl::AssetsFolder assets = sl::AssetsFolder::Find();
    if (assets.path.empty()) {
        std::cerr << "strikeline: " << assets.error << "\n";
        return sl::kExitBadCommandLine;
    }
    const std::optional<sl::GameSettings> settings = LoadSettings(assets.path);
    if (!settings) return sl::kExitBadCommandLine;
    if (options.demo) return RunDemo(options, *settings, assets.path);
    if (!MakeDataDir(options.dataDir)) return sl::kExitBadCommandLine;

    sl::Game game(options, *settings);
    if (!game.Started()) return sl::kExitBadCommandLine;
    desktop.assetsFolder = assets.path;
    if (!options.headless) return sl::RunDesktopModule(game, desktop, options.dynamicResolution);
    return RunHeadless(game, options);
}
