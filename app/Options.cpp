#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

namespace sl {

std::string DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/strikeline";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/strikeline";
}

ParseResult ParseOptions(int argc, char** argv)
{
    Options options;
    if (argc <= 1) {
        options.demo = true;
        options.headless = true;
        options.dataDir = DefaultDataDir();
        return {options, kExitOk};
    }

    CLI::App app{"Strikeline: a campaign of 60 missions.", "strikeline"};
    std::string date;
    long long frames = -1;
    app.add_flag("--headless", options.headless, "No window; frames of exactly 1/60 s");
    app.add_option("--data-dir", options.dataDir, "Folder of the profile and other files");
    app.add_option("--seed", options.seed, "Seed of the random numbers");
    app.add_option("--date", date, "The local date the game sees, YYYY-MM-DD");
    app.add_option("--script", options.script, "Scenario script to run")->check(CLI::ExistingFile);
    app.add_option("--frames", frames, "Frames to run headless without a script")->check(CLI::NonNegativeNumber);
    app.add_flag("--trace", options.trace, "Print each scene load and each screen that becomes active");
    app.add_flag("--autoplay", options.autoplay, "The bot plays every mission through the input actions");

    try {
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
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    return {options, kExitOk};
}

}  // namespace sl
