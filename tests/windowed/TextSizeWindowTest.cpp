/*
 * Checks that choosing the 150 % text size enlarges the text already on the accessibility page. It
 * walks a new profile through the menus to that page, takes a screenshot before and after the
 * click, and compares how many nearly white pixels each holds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "services/PngCodec.h"
#include "tests/support/ConsoleGame.h"

namespace sl::test {
namespace {

// Pixels of white text, whatever they are drawn over.
int WhitePixels(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto shot = PngCodec().Decode(bytes, ImageLimits{});
    // A picture that does not decode counts as -1, which fails the test's lower bounds.
    if (!shot) return -1;
    int white = 0;
    // Four bytes make one pixel; red, green and blue must each exceed 225, and alpha is ignored.
    for (std::size_t i = 0; i + 3 < shot->rgba.size(); i += 4)
        white += shot->rgba[i] > 225 && shot->rgba[i + 1] > 225 && shot->rgba[i + 2] > 225;
    return white;
}

// The page's own text grows the moment a larger size is chosen, in the window itself.
TEST(TextSizeWindow, ALargerTextSizeTakesAtOnceInTheWindow)
{
    // Declared before the game, so the folder is destroyed after it.
    TempFolder config;
    ConsoleGame game({.args = {"--config-dir", config.Path().string(), "--date", "2026-03-10"}});
    ASSERT_TRUE(game.Started()) << game.Problem();
    for (const char* line : {"type UserNameInput VIPER", "frames 1", "click Submit", "wait 0.5", "click Claim",
                             "wait 1", "click Claim", "wait 0.5", "click Claim", "click Back", "wait 1",
                             "click Settings", "wait 1", "click Accessibility", "wait 1"})
        game.Send(line);
    const auto before = game.Screenshot("text100.png");
    game.Send("click Text150");
    game.Send("frames 2");
    const auto after = game.Screenshot("text150.png");
    ASSERT_TRUE(before && after) << game.Errors();
    const int small = WhitePixels(*before), large = WhitePixels(*after);
    ASSERT_GT(small, 1000) << "no text on the page";
    // Integer arithmetic for 30 % more: 2000 white pixels before require over 2600 after.
    EXPECT_GT(large, small * 13 / 10) << small << " white pixels at 100 %, " << large << " at 150 %";
    EXPECT_EQ(game.Dump()["accessibility"]["textSize"], 150);
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
}

}  // namespace
}  // namespace sl::test
