/*
 * Starts child processes, with growing pauses between tries when the system is short of resources,
 * and turns the way a child ended into one number.
 */
#include "tests/support/StartProcess.h"

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace sl::test {

pid_t StartProcess(const std::vector<std::string>& argv, char* const* env, const posix_spawn_file_actions_t* actions,
                   std::string* why)
{
    // A copy, because the spawn call wants writable char pointers and `argv` is const.
    std::vector<std::string> strings = argv;
    std::vector<char*> args;
    for (std::string& s : strings) args.push_back(s.data());
    args.push_back(nullptr);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    auto pause = std::chrono::milliseconds(20);
    for (;;) {
        pid_t pid = -1;
        // The error comes back as the result, not through errno.
        const int error = posix_spawnp(&pid, args[0], actions, nullptr, args.data(), env);
        if (error == 0) return pid;
        const bool passing = error == EAGAIN || error == ENOMEM || error == ETXTBSY || error == EINTR;
        if (!passing || std::chrono::steady_clock::now() > giveUp) {
            if (why) *why = "cannot start " + argv.front() + ": " + std::strerror(error);
            return -1;
        }
        std::this_thread::sleep_for(pause);
        // Pauses run 20, 40, 80, 160, 320 and then 500 ms.
        pause = std::min(pause * 2, std::chrono::milliseconds(500));
    }
}

int WaitForExit(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // Exit code 3 gives 3; an end by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace sl::test
