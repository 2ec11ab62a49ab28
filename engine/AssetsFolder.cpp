/*
 * Locates the folder of game assets and reads files from it under a size limit. Find takes the
 * folder named by STRIKELINE_ASSETS if that is set, else tries places around the running program,
 * and returns either a folder or the reason there is none. That folder is then handed to
 * ReadAssetFile, which reports failure through an optional error string instead of throwing
 * filesystem errors.
 */
#include "platform/AssetsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sl {

namespace {

namespace fs = std::filesystem;

// The marker file tells the real folder from another that happens to be called assets. With the
// error_code overloads a missing or unreadable path gives false, not an exception.
bool HoldsAssets(const fs::path& folder)
{
    std::error_code error;
    return fs::is_directory(folder, error) && fs::is_regular_file(folder / AssetsFolder::kMarker, error);
}

std::string ProgramPath()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

// Checks whole path steps, so "a..b" passes while "a/../b" is refused, even though it would end up
// inside.
bool StaysInside(std::string_view path)
{
    if (path.empty() || path.front() == '/') return false;
    for (const fs::path& step : fs::path(path))
        if (step == "..") return false;
    return true;
}

std::optional<std::string> Fail(std::string* error, std::string reason)
{
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

AssetsFolder AssetsFolder::Find() { return Find(ProgramPath(), std::getenv("STRIKELINE_ASSETS")); }

AssetsFolder AssetsFolder::Find(const std::string& programPath, const char* environmentValue)
{
    // A variable that is set decides alone: a wrong value is an error, not a reason to try the
    // other places. An empty value counts as unset.
    if (environmentValue && *environmentValue) {
        if (HoldsAssets(environmentValue)) return {environmentValue, {}};
        return {{},
                std::string("STRIKELINE_ASSETS=") + environmentValue + ": not an assets folder (no " + kMarker + ")"};
    }
    if (programPath.empty())
        return {{}, "cannot tell where the program is; set STRIKELINE_ASSETS to the assets folder"};
    const fs::path programDir = fs::path(programPath).parent_path();
    // Beside the program, one up (the build folder), and where an install puts them: PREFIX/bin/strikeline
    // with PREFIX/share/strikeline.
    const fs::path candidates[] = {programDir / "assets", programDir.parent_path() / "assets",
                                   programDir.parent_path() / "share" / "strikeline"};
    // For /opt/x/bin/strikeline this tries /opt/x/bin/assets, /opt/x/assets, then
    // /opt/x/share/strikeline; the first with the marker wins.
    for (const fs::path& folder : candidates) {
        std::error_code error;
        const fs::path found = fs::weakly_canonical(folder, error);
        if (HoldsAssets(folder)) return {error ? folder.string() : found.string(), {}};
    }
    return {{},
            "no assets folder at " + candidates[0].string() + ", " + candidates[1].string() + " or " +
                candidates[2].string() + "; set STRIKELINE_ASSETS to the assets folder"};
}

std::optional<std::string> ReadAssetFile(const std::string& folder, std::string_view path, std::size_t maxBytes,
                                         std::string* error)
{
    if (folder.empty()) return Fail(error, "no assets folder");
    if (!StaysInside(path)) return Fail(error, "not a path inside the assets folder");
    const fs::path file = fs::path(folder) / path;
    std::error_code status;
    if (!fs::is_regular_file(file, status)) return Fail(error, "no file " + file.string());
    const auto size = fs::file_size(file, status);
    if (status) return Fail(error, "cannot read " + file.string() + ": " + status.message());
    // Checked before reading, so an oversized file is never loaded; exactly maxBytes is allowed.
    if (size > maxBytes) return Fail(error, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot read " + file.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Measured again because the file may have grown since its size was taken.
    if (in.bad() || bytes.size() > maxBytes) return Fail(error, "cannot read " + file.string());
    return bytes;
}

}  // namespace sl
