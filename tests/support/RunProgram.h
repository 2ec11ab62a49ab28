#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sl::test {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the strikeline binary with these arguments (no shell) and collects what it printed.
ProgramRun RunStrikeline(const std::vector<std::string>& args);

// A fresh, empty folder under the system's temporary folder; removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace sl::test
