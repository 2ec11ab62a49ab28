#pragma once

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

}  // namespace sl::test
