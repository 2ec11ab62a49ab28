#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UrlOpener.h"

namespace sl {

// Opens app store pages with the desktop's opener program. Only addresses on
// the configured store are opened, and never through a shell: the program is
// started by its absolute path with the address as its one argument. Headless
// (no spawn function) the address is only recorded.
class DesktopUrlOpener : public UrlOpener {
public:
    // Starts argv[0] (an absolute path) with argv; the child's id, or nothing on failure.
    using Spawn = std::function<std::optional<pid_t>(const std::vector<std::string>& argv)>;

    static constexpr const char* kOpenerProgram = "/usr/bin/xdg-open";
    // Store pages are short; a longer address is no page of ours.
    static constexpr std::size_t kLongestAddress = 2048;

    explicit DesktopUrlOpener(std::string storeAddress, Spawn spawn = {}, std::string program = kOpenerProgram);
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    void OpenUrl(const std::string& address) override;
    // Windowed, `done` hears once the opener program has ended: opened when it exits with 0.
    // An address refused here, or a program that cannot be started, is told at the next Reap.
    void OpenUrlThen(const std::string& address, std::function<void(bool opened)> done) override;

    // On the store ("scheme://host/..."), at most kLongestAddress bytes, and only the
    // characters the store page builder writes: letters, digits, "-._~", "%XX", "/?=&+:".
    static bool IsOpenable(std::string_view address, std::string_view storeAddress);
    // posix_spawn with stdin from /dev/null and the program's environment.
    static Spawn PosixSpawn();

    // The addresses opened (or, headless, that would have been) in this run.
    const std::vector<std::string>& Opened() const { return opened_; }
    // Collects children that have ended, without waiting for the others, and tells what
    // became of each address asked for since the last time.
    void Reap();
    std::size_t RunningChildren() const { return children_.size(); }

private:
    std::string storeAddress_;
    Spawn spawn_;
    std::string program_;
    std::vector<std::string> opened_;
    struct Child {
        pid_t pid;
        std::function<void(bool)> done;
    };
    std::vector<Child> children_;
    std::vector<std::function<void(bool)>> unopened_;  // told at the next Reap
};

}  // namespace sl
