#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ConsoleGame.h"

namespace sl::test {
namespace {

// The stats line's first-view figure waits for a frame that shows the 3D view: a mission's
// load is counted, a menu's (which never shows one) is not.
TEST(FirstView, CountsAMissionsLoadAndNotAMenus)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool counted;
    };
    const Case cases[] = {
        {"the menus only", {"wait 1"}, false},
        {"a mission loaded from the menus", {"wait 0.5", "scene 1", "wait 1"}, true},
    };
    for (const Case& c : cases) {
        ConsoleGame game({.args = {"--scene", "0", "--stats"}});
        ASSERT_TRUE(game.Started()) << game.Problem();
        for (const std::string& line : c.lines) game.Send(line);
        game.Send("quit");
        const auto stats = game.ReadLine("stats:");
        ASSERT_TRUE(stats) << c.what << "\n" << game.Errors();
        EXPECT_EQ(stats->find("first-view-ms") != std::string::npos, c.counted) << c.what << ": " << *stats;
    }
}

}  // namespace
}  // namespace sl::test
