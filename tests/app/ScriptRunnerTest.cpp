#include <gtest/gtest.h>

#include <string>

#include "app/ScriptRunner.h"

namespace sl::test {
namespace {

// Two wirings may share a first word ("await result", "await promotion"):
// the two-word command takes its lines, the one-word command all others.
TEST(ScriptRunnerTest, ATwoWordCommandTakesItsLinesBeforeTheOneWordCommandOfItsFirstWord)
{
    ScriptRunner runner;
    std::string heard;
    runner.AddCommand("await", [&](std::string_view args) -> std::optional<std::string> {
        heard = "await:" + std::string(args);
        return std::nullopt;
    });
    runner.AddCommand("await promotion", [&](std::string_view args) -> std::optional<std::string> {
        heard = "promotion:" + std::string(args);
        return std::nullopt;
    });
    struct Case {
        const char* line;
        const char* heard;
    };
    const Case cases[] = {
        {"await promotion 5", "promotion:5"},
        {"await   promotion", "promotion:"},
        {"await result 5", "await:result 5"},
        {"await promotions 5", "await:promotions 5"},
        {"await", "await:"},
    };
    for (const Case& c : cases) {
        heard.clear();
        EXPECT_EQ(runner.RunLine(c.line), std::nullopt) << c.line;
        EXPECT_EQ(heard, c.heard) << c.line;
    }
    EXPECT_TRUE(runner.RunLine("promotion 5").has_value()) << "the second word alone is no command";
}

}  // namespace
}  // namespace sl::test
