/*
 * Hands store page addresses to an outside opener program and reports later how that went.
 * OpenUrlThen checks the address, starts the program and parks the callback beside the child's id;
 * refusals and failed starts are parked in a second list. Reap works through both lists, so the
 * owner has to keep calling it for windowed results to arrive. Only the headless path answers at
 * once, inside OpenUrlThen itself.
 */
#include "services/DesktopUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "services/SettingsFile.h"

extern char** environ;

namespace sl {

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool IsAddressChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~/?=&+:").find(c) != std::string_view::npos;
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(std::string storeAddress, Spawn spawn, std::string program)
    : storeAddress_(std::move(storeAddress)), spawn_(std::move(spawn)), program_(std::move(program))
{}

DesktopUrlOpener::~DesktopUrlOpener()
{
    // No one is left to tell: only collect the children that have ended.
    unopened_.clear();
    // Reap below would otherwise call back into whoever asked, so the callbacks and the failed
    // signal are emptied before it runs. A child still running is left to itself, as Reap does not
    // wait.
    for (Child& child : children_) child.done = {};
    failed = {};
    Reap();
}

bool DesktopUrlOpener::IsOpenable(std::string_view address, std::string_view storeAddress)
{
    if (address.size() > kLongestAddress || !SettingsFile::IsWebOrigin(storeAddress)) return false;
    // The store's host must end where the path begins: "https://store.example"
    // must not let "https://store.example.evil" through.
    if (!address.starts_with(storeAddress) || address.substr(storeAddress.size()).substr(0, 1) != "/") return false;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '%') {
            // An escape needs two more bytes: in "ab%4" the sign is at 2 and 2 + 2 reaches the
            // size 4, so it is refused.
            if (i + 2 >= address.size() || !IsHexDigit(address[i + 1]) || !IsHexDigit(address[i + 2])) return false;
            i += 2;
        } else if (!IsAddressChar(address[i])) {
            return false;
        }
    }
    return true;
}

void DesktopUrlOpener::OpenUrl(const std::string& address) { OpenUrlThen(address, {}); }

void DesktopUrlOpener::OpenUrlThen(const std::string& address, std::function<void(bool opened)> done)
{
    // front() is reached only after IsOpenable has found a "/" in the address, so it is never
    // asked of an empty string.
    if (!IsOpenable(address, storeAddress_) || address.front() == '-' || !program_.starts_with('/')) {
        unopened_.push_back(std::move(done));
        return;
    }
    opened_.push_back(address);
    if (!spawn_) {
        // Headless there is no browser to wait for: the page counts as opened.
        if (done) done(true);
        return;
    }
    if (auto child = spawn_({program_, address})) {
        children_.push_back({*child, std::move(done)});
    } else {
        unopened_.push_back(std::move(done));
    }
}

void DesktopUrlOpener::Reap()
{
    // Results are gathered first and told last, because a callback may ask for another page and so
    // add to the lists being walked here.
    std::vector<std::pair<std::function<void(bool)>, bool>> results;
    for (auto& done : unopened_) results.emplace_back(std::move(done), false);
    unopened_.clear();
    std::erase_if(children_, [&](Child& child) {
        int status = 0;
        // WNOHANG gives 0 for a child still running, which then stays in the list.
        const pid_t ended = waitpid(child.pid, &status, WNOHANG);
        if (ended == child.pid) {
            // The opener says whether it found a browser by its exit status.
            results.emplace_back(std::move(child.done), WIFEXITED(status) && WEXITSTATUS(status) == 0);
            return true;
        }
        if (ended < 0 && errno == ECHILD) {
            results.emplace_back(std::move(child.done), true);  // reaped elsewhere: nothing to tell
            return true;
        }
        return false;
    });
    for (auto& [done, opened] : results) {
        // OpenUrl passes an empty callback, so a failure is raised on the signal as well.
        if (done) done(opened);
        if (!opened) failed.Raise();
    }
}

DesktopUrlOpener::Spawn DesktopUrlOpener::PosixSpawn()
{
    return [](const std::vector<std::string>& args) -> std::optional<pid_t> {
        if (args.empty() || !args[0].starts_with('/')) return std::nullopt;
        std::vector<char*> argv;
        // The pointers borrow from args, which outlives the posix_spawn call.
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        pid_t child = 0;
        const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error number instead of setting errno.
        if (error != 0) return std::nullopt;
        return child;
    };
}

}  // namespace sl
