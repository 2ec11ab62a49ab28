/*
 * Looks for the front module at paths built from the running executable's own location, loads the
 * first one found and hands control to its entry point; any failure leaves its reason in one
 * string, printed at the end.
 */
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "app/Desktop.h"
#include "app/Options.h"

namespace sl {

int RunDesktopModule(Game& game, DesktopSetup& setup, bool dynamicResolution)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the search starts from the working directory instead.
    const std::filesystem::path folder = error ? std::filesystem::path(".") : self.parent_path();
    // For a program in /usr/bin the second place is /usr/bin/../lib/strikeline.
    const std::vector<std::filesystem::path> places = {folder / kFrontModuleName,
                                                       folder / ".." / "lib" / "strikeline" / kFrontModuleName};
    std::string problem = "not found beside the program nor in its ../lib/strikeline";
    for (const std::filesystem::path& place : places) {
        if (!std::filesystem::is_regular_file(place, error)) continue;
        // Kept open to the end of the process: its code runs until the window is gone.
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A module that exists but fails to load ends the search, so its own error is what gets
        // reported.
        if (!module) {
            problem = ::dlerror();
            break;
        }
        auto entry = reinterpret_cast<FrontEntry>(::dlsym(module, kFrontEntryName));
        if (!entry) {
            problem = place.string() + " has no entry point " + kFrontEntryName;
            break;
        }
        return entry(game, setup, dynamicResolution);
    }
    std::cerr << "strikeline: cannot open the window's module " << kFrontModuleName << ": " << problem
              << " (--headless runs without it)\n";
    return kExitBadCommandLine;
}

}  // namespace sl
