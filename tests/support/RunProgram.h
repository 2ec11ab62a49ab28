#pragma once

#include <nlohmann/json.hpp>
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
// The same with `input` as its standard input.
ProgramRun RunStrikeline(const std::vector<std::string>& args, const std::string& input);

// Runs a scenario script headless on the data folder `dataDir`, with `extra` options.
ProgramRun RunScript(const std::string& dataDir, const std::string& script, const std::vector<std::string>& extra = {});

// A scenario script of tests/scenarios.
std::string ScenarioPath(const std::string& name);

// Every `dump` line the program printed, in order.
std::vector<nlohmann::json> Dumps(const std::string& out);

// Whether a dump lists an active object whose path ends with `pathEnd`.
bool Active(const nlohmann::json& state, const std::string& pathEnd);

}  // namespace sl::test
