// Any text as a scenario script: every line is taken by the runner's own
// parsing (commands, quoted keys, numbers) and either runs or names its fault;
// the numbers a command is given are always finite and within what it asked.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ScriptRunner.h"

namespace {

// The runner is built on the first call and kept for the whole process, so the commands are
// registered once and every input shares them. The handlers only parse and check: returned text
// names a fault, nullopt means the line was accepted.
sl::ScriptRunner& Runner()
{
    static sl::ScriptRunner runner = [] {
        sl::ScriptRunner r;
        r.AddCommand("wait", [](std::string_view args) -> std::optional<std::string> {
            const auto seconds = sl::script::ParseNumber(args);
            if (!seconds) return "wait: expected seconds";
            // Refused text is an ordinary fault, but a parsed infinity or NaN breaks the rule, and
            // only an abort makes the fuzzer report it.
            if (!std::isfinite(*seconds)) std::abort();
            return std::nullopt;
        });
        r.AddCommand("frames", [](std::string_view args) -> std::optional<std::string> {
            if (!sl::script::ParseInteger(args)) return "frames: expected a count";
            return std::nullopt;
        });
        r.AddCommand("profile", [](std::string_view args) -> std::optional<std::string> {
            const auto [type, rest] = sl::script::SplitWord(args);
            const auto key = sl::script::SplitKey(rest);
            if (!key) return "profile: expected a key";
            // The value is what remains of rest after the key, so a longer one means a length that
            // wrapped.
            if (key->second.size() > rest.size()) std::abort();
            // Types other than int and float pass with their value unchecked.
            if (type == "int" && !sl::script::ParseInteger(key->second)) return "profile: expected an integer";
            if (type == "float") {
                const auto value = sl::script::ParseNumber(key->second);
                if (!value) return "profile: expected a number";
                if (!std::isfinite(*value)) std::abort();
            }
            return std::nullopt;
        });
        r.AddCommand("await promotion", [](std::string_view args) -> std::optional<std::string> {
            if (sl::script::Trim(args).size() > args.size()) std::abort();
            return std::nullopt;
        });
        return r;
    }();
    return runner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        // "a\n\nb" runs "a", an empty line and "b"; a final newline adds no further line.
        const auto feed = text.find('\n');
        (void)Runner().RunLine(text.substr(0, feed));
        // Without this break, npos + 1 would wrap to 0, remove nothing and repeat the last line
        // forever.
        if (feed == std::string_view::npos) break;
        text.remove_prefix(feed + 1);
    }
    return 0;
}
