#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace sl::test {

// Starts argv[0] (a path, or a name looked up on PATH) with the environment `env` and the file
// actions. A start the system turns down for the moment on a loaded machine (no process slot,
// no memory, the program file busy) is tried again for up to a minute. -1 when the program
// cannot be started, with the reason in `why`.
pid_t StartProcess(const std::vector<std::string>& argv, char* const* env, const posix_spawn_file_actions_t* actions,
                   std::string* why);

// Waits for a child to end, through interrupted waits: its exit code, or 128 + the signal that
// ended it.
int WaitForExit(pid_t pid);

}  // namespace sl::test
