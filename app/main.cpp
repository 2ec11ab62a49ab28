#include <csignal>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/Game.h"
#include "app/Options.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

bool MakeDataDir(const std::string& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        std::cerr << "strikeline: --data-dir: cannot create " << dir << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

int RunHeadless(sl::Game& game, const sl::Options& options)
{
    if (!options.script.empty()) return game.Runner().RunFile(options.script);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    for (long long frame = 0; !stopRequested && (!options.frames || frame < *options.frames); ++frame) game.Frame();
    return sl::kExitOk;
}

}  // namespace

int main(int argc, char** argv)
{
    sl::ParseResult parsed = sl::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    const sl::Options& options = *parsed.options;

    if (options.demo) {
        char help[] = "--help";
        char* helpArgv[] = {argv[0], help, nullptr};
        return sl::ParseOptions(2, helpArgv).exitCode;
    }
    if (!options.headless) {
        std::cerr << "strikeline: this build has no desktop window yet; run with --headless\n";
        return sl::kExitBadCommandLine;
    }
    if (!MakeDataDir(options.dataDir)) return sl::kExitBadCommandLine;

    sl::Game game(options);
    return RunHeadless(game, options);
}
