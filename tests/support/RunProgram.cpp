/*
 * Runs the strikeline binary to its end with its three standard streams on files in a temporary
 * folder, then takes its printed dumps apart. Files instead of pipes mean that a large output
 * cannot block the program while this side only waits for it. RunScript() and the short
 * RunStrikeline() both end up in the longer RunStrikeline().
 */
#include "tests/support/RunProgram.h"

#include "tests/support/StartProcess.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace sl::test {

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProgramRun RunStrikeline(const std::vector<std::string>& args) { return RunStrikeline(args, ""); }

ProgramRun RunStrikeline(const std::vector<std::string>& args, const std::string& input)
{
    // Removed with its files on return, so the output has to be read into `run` before that.
    TempFolder capture;
    const std::string inPath = capture.Write("in", input);
    const std::string outPath = capture.File("out");
    const std::string errPath = capture.File("err");

    std::vector<std::string> argv{STRIKELINE_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // An empty input is an empty file: the program meets the end of its input at once.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProgramRun run;
    std::string why;
    const pid_t pid = StartProcess(argv, environ, &actions, &why);
    posix_spawn_file_actions_destroy(&actions);
    // exitCode keeps its default of -1 here.
    if (pid < 0) {
        run.err = why;  // what a test prints with its failure
        return run;
    }
    run.exitCode = WaitForExit(pid);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

ProgramRun RunScript(const std::string& dataDir, const std::string& script, const std::vector<std::string>& extra)
{
    std::vector<std::string> args{"--headless", "--data-dir", dataDir, "--script", script};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunStrikeline(args);
}

std::string ScenarioPath(const std::string& name) { return std::string(STRIKELINE_TESTS_DIR) + "/scenarios/" + name; }

std::vector<nlohmann::json> Dumps(const std::string& out)
{
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

bool Active(const nlohmann::json& state, const std::string& pathEnd)
{
    // The state must hold "active": indexing a const json does not add a missing key.
    for (const auto& path : state["active"])
        if (path.get<std::string>().ends_with(pathEnd)) return true;
    return false;
}

}  // namespace sl::test
