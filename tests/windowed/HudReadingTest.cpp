/*
 * Runs the game at three window sizes, cuts the health readout out of a screenshot and checks that
 * tesseract reads it as 100/100. The console gives the element's box, LettersOf enlarges and
 * inverts that part of the decoded screenshot, and Read runs the OCR on the picture saved from it.
 * The mission must still be at full health when the screenshot is taken. The tesseract program
 * must be installed, since without it Read returns an empty string and the comparison fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/PngCodec.h"
#include "tests/support/ConsoleGame.h"

namespace sl::test {
namespace {

std::optional<Texture> LoadPng(const std::string& path)
{
    // A file that does not open yields no bytes, so Decode is handed an empty vector.
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    return PngCodec().Decode(bytes, ImageLimits{});
}

// The element's part of the screenshot, made larger and turned into dark letters on white, as
// an OCR engine reads best: bright pixels (the HUD's white text) become dark, the dark ground light.
Texture LettersOf(const Texture& shot, ConsoleGame::Box box, int scale)
{
    const int margin = 4;
    // The margin keeps some ground around the letters. It is cut at the screenshot's edges: a box
    // starting at x 2 is read from 0, not -2.
    const int x0 = std::max(0, box.x0 - margin), y0 = std::max(0, box.y0 - margin);
    const int x1 = std::min(shot.width, box.x1 + margin), y1 = std::min(shot.height, box.y1 + margin);
    Texture out{(x1 - x0) * scale, (y1 - y0) * scale, {}};
    // Filling with 255 also sets the alpha, which the loop below never writes.
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4, 255);
    // Clamping to the crop lets the bilinear step ask for the neighbour at +1 on the last row or
    // column: it gets the edge pixel again.
    auto lum = [&](float x, float y) {
        const int ix = std::clamp(static_cast<int>(x), x0, x1 - 1), iy = std::clamp(static_cast<int>(y), y0, y1 - 1);
        const unsigned char* p = &shot.rgba[(static_cast<std::size_t>(iy) * shot.width + ix) * 4];
        return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Bilinear, so the letters' edges stay smooth as they grow.
            const float sx = x0 + (x + 0.5f) / scale - 0.5f, sy = y0 + (y + 0.5f) / scale - 0.5f;
            const float fx = sx - std::floor(sx), fy = sy - std::floor(sy);
            const float l = (lum(sx, sy) * (1 - fx) + lum(sx + 1, sy) * fx) * (1 - fy) +
                            (lum(sx, sy + 1) * (1 - fx) + lum(sx + 1, sy + 1) * fx) * fy;
            // Brightness 70 or less becomes white, 197.5 or more becomes black, and 100 gives 255
            // - 60 = 195.
            const unsigned char v = static_cast<unsigned char>(std::clamp(255.0f - (l - 70.0f) * 2.0f, 0.0f, 255.0f));
            unsigned char* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            p[0] = p[1] = p[2] = v;
        }
    return out;
}

// What tesseract reads in the picture, one line of text, blanks removed.
std::string Read(const std::string& path)
{
    const std::string command = "tesseract '" + path + "' stdout --psm 7 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, pipe)) text += chunk;
        ::pclose(pipe);
    }
    // Blanks go, line ends included, so that "100 / 100" with a newline still compares equal to
    // "100/100".
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    return text;
}

// The health readout is read back from the screen by OCR, at a large, a 4:3 and a small window.
class HudReading : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HudReading, TheHealthReadoutReadsBack)
{
    {
        const auto [width, height] = GetParam();
        ConsoleGame game({.args = {"--scene", "1"}, .width = width, .height = height});
        ASSERT_TRUE(game.Started()) << game.Problem();
        game.Send("wait 0.5");
        const auto box = game.Locate("Health");
        ASSERT_TRUE(box);
        const auto shot = game.Screenshot("hud.png");
        ASSERT_TRUE(shot);
        const auto pixels = LoadPng(*shot);
        ASSERT_TRUE(pixels);
        const std::string letters = game.DataDir() + "/health.png";
        {
            // The scale brings small readouts to about 640 pixels wide: a box 100 wide is enlarged
            // 640 / 100 + 1 = 7 times. The max keeps an empty box from dividing by zero.
            const auto png = PngCodec().EncodePng(LettersOf(*pixels, *box, 640 / std::max(1, box->x1 - box->x0) + 1));
            // The temporary stream closes at the end of this statement, so the file is complete
            // before tesseract opens it.
            std::ofstream(letters, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        EXPECT_EQ(Read(letters), "100/100") << "the letters are in " << letters;
        if (std::getenv("KEEP_LETTERS"))
            std::filesystem::copy_file(letters,
                                       std::string(std::getenv("KEEP_LETTERS")) + "/" + std::to_string(width) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HudReading,
                         testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{640, 360}),
                         [](const auto& size) {
                             return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
                         });

}  // namespace
}  // namespace sl::test
