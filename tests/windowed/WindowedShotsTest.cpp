#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "services/PngCodec.h"

namespace sl::test {
namespace {

// Checks of the windowed run's screenshots, by what a person would see: run by
// run_windowed.sh, which takes the pictures first; without them there is nothing to check.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Shots {
    std::string folder;
    std::map<std::string, PixelRect> located;  // the last place of each name
};

Shots ReadShots(const std::string& folder)
{
    Shots shots{folder, {}};
    std::ifstream in(folder + "/located.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command, name;
        PixelRect r;
        if (words >> command >> name >> r.x0 >> r.y0 >> r.x1 >> r.y1 && command == "locate") shots.located[name] = r;
    }
    return shots;
}

std::optional<Texture> Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    return PngCodec().Decode(bytes, ImageLimits{});
}

float Luminance(const Texture& t, int x, int y)
{
    const unsigned char* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

// Colours, a little coarser than the screen's, found in the rectangle.
std::size_t ColoursIn(const Texture& t, PixelRect r)
{
    std::set<int> colours;
    for (int y = std::max(0, r.y0); y < std::min(t.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(t.width, r.x1); ++x) {
            const unsigned char* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    return colours.size();
}

// Near-white pixels against darker ones: drawn letters.
bool HasText(const Texture& t, PixelRect r)
{
    int bright = 0, dark = 0;
    for (int y = std::max(0, r.y0); y < std::min(t.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(t.width, r.x1); ++x) {
            const float l = Luminance(t, x, y);
            bright += l > 200.0f;
            dark += l < 120.0f;
        }
    return bright >= 15 && dark >= 15;
}

enum class Look { Text, Picture };

struct Expectation {
    const char* shot;
    const char* element;  // empty: the whole screen must simply not be blank
    Look look;
    bool screensScript = true;  // taken by the screens script, which every folder has; else by the input script
};

// The folders of the shots: each size with the text at its own size, then at 150 %. The input
// script plays at 16:9 and 4:3 with the text at its own size only.
constexpr const char* kFolders[] = {"1280x720",         "1024x768",         "1280x800",
                                    "1280x720-text150", "1024x768-text150", "1280x800-text150"};
bool LargeText(const std::string& folder) { return folder.ends_with("-text150"); }
bool InputPlayed(const std::string& folder) { return folder == "1280x720" || folder == "1024x768"; }

constexpr Expectation kExpectations[] = {
    {"welcome.png", "Title", Look::Text},
    {"main.png", "Gold", Look::Text},
    {"missions.png", "Gold", Look::Text},
    {"missions.png", "WeaponIcon", Look::Picture},
    {"shop.png", "Gold", Look::Text},
    {"shop.png", "Weapon3", Look::Picture},
    {"weapon.png", "WeaponImage", Look::Picture},
    {"hud.png", "Kills", Look::Text},
    {"hud.png", "Crosshair", Look::Picture},
    {"result.png", "Total", Look::Text},
    {"keyboard.png", "OnScreenKeyboard", Look::Text, false},
    {"rewards.png", "Amounts", Look::Text, false},
    {"keyboard.png", "UserNameInput", Look::Text, false},
    {"scrolled.png", "Level17", Look::Picture, false},
};

TEST(WindowedShots, EveryScreenShowsWhatThePlayerLooksFor)
{
    const char* root = std::getenv("STRIKELINE_SHOTS");
    if (!root) GTEST_SKIP() << "run by tests/windowed/run_windowed.sh";
    for (const char* size : kFolders) {
        const Shots shots = ReadShots(std::string(root) + "/" + size);
        for (const Expectation& e : kExpectations) {
            if (!e.screensScript && !InputPlayed(size)) continue;
            SCOPED_TRACE(std::string(size) + " " + e.shot + " " + e.element);
            const auto shot = Load(shots.folder + "/" + e.shot);
            ASSERT_TRUE(shot) << "no screenshot";
            EXPECT_GT(ColoursIn(*shot, {0, 0, shot->width, shot->height}), 200u) << "the screen is nearly blank";
            const auto place = shots.located.find(e.element);
            ASSERT_NE(place, shots.located.end()) << "not located";
            const PixelRect r = place->second;
            ASSERT_TRUE(r.x1 > 0 && r.y1 > 0 && r.x0 < shot->width && r.y0 < shot->height) << "off screen";
            if (e.look == Look::Text) {
                // A label's box is its text's line; a little room around it for the glyphs' edges.
                EXPECT_TRUE(HasText(*shot, {r.x0 - 40, r.y0 - 30, r.x1 + 40, r.y1 + 30})) << "no letters there";
            } else {
                EXPECT_GT(ColoursIn(*shot, r), 12u) << "no picture there";
            }
        }
    }
}

// The first and last columns in [from, to) of the pixels on row y that `picks` takes; {-1, -1} for none.
template <class Picks>
std::pair<int, int> Extent(const Texture& t, int y, int from, int to, Picks picks)
{
    std::pair<int, int> extent{-1, -1};
    for (int x = std::max(0, from); x < std::min(t.width, to); ++x) {
        if (!picks(t.rgba.data() + (static_cast<std::size_t>(y) * t.width + x) * 4)) continue;
        if (extent.first < 0) extent.first = x;
        extent.second = x;
    }
    return extent;
}

TEST(WindowedShots, SliderKnobsStayOnTheirTracksAtBothEnds)
{
    const char* root = std::getenv("STRIKELINE_SHOTS");
    if (!root) GTEST_SKIP() << "run by tests/windowed/run_windowed.sh";
    auto white = [](const unsigned char* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; };
    // The track's dark groove (darker and less blue than the panel round it) or its orange fill.
    auto track = [](const unsigned char* p) {
        return (p[0] < 30 && p[1] < 30 && p[2] < 36) || (p[0] > 200 && p[1] > 90 && p[1] < 210 && p[2] < 90);
    };
    for (const char* size : kFolders) {
        SCOPED_TRACE(size);
        const Shots shots = ReadShots(std::string(root) + "/" + size);
        const auto shot = Load(shots.folder + "/settings.png");
        ASSERT_TRUE(shot);
        // Beside the track, past a knob's reach; closer in with large text, whose captions come nearer.
        const int reach = LargeText(size) ? 10 : 4;
        auto row = [&](const char* name) {
            const PixelRect r = shots.located.at(name);
            return std::tuple{(r.y0 + r.y1) / 2, r.x0 - (r.x1 - r.x0) / reach, r.x1 + (r.x1 - r.x0) / reach};
        };
        // "Sensitivity" stands part way, so its track shows whole: the sliders share their places across.
        const auto [ty, tfrom, tto] = row("Sensitivity");
        const auto groove = Extent(*shot, ty, tfrom, tto, track);
        ASSERT_GE(groove.first, 0) << "no track drawn";
        // "Music" at 0 and "Sound" at 1.
        const auto [my, mfrom, mto] = row("Music");
        const auto [sy, sfrom, sto] = row("Sound");
        const auto low = Extent(*shot, my, mfrom, mto, white);
        const auto high = Extent(*shot, sy, sfrom, sto, white);
        ASSERT_GE(low.first, 0) << "no knob at 0";
        ASSERT_GE(high.first, 0) << "no knob at 1";
        EXPECT_GE(low.first + 2, groove.first) << "the knob at 0 reaches past the track's start";
        EXPECT_LE(high.second, groove.second + 2) << "the knob at 1 reaches past the track's end";
    }
}

// The first and last rows in [from, to) with a near-white pixel in columns [x0, x1); {-1, -1} for none.
std::pair<int, int> WhiteRows(const Texture& t, int from, int to, int x0, int x1)
{
    std::pair<int, int> rows{-1, -1};
    for (int y = std::max(0, from); y < std::min(t.height, to); ++y)
        for (int x = std::max(0, x0); x < std::min(t.width, x1); ++x)
            if (Luminance(t, x, y) > 200.0f) {
                if (rows.first < 0) rows.first = y;
                rows.second = y;
                break;
            }
    return rows;
}

// The result card as large text meets it: the title stays clear of the card's top edge, and
// the tally's captions, all capitals, keep one letter height, none shrunk alone to fit.
TEST(WindowedShots, TheResultCardKeepsItsTitleInsideAndItsCaptionsAlike)
{
    const char* root = std::getenv("STRIKELINE_SHOTS");
    if (!root) GTEST_SKIP() << "run by tests/windowed/run_windowed.sh";
    const char* const rows[] = {"KillsRow", "HeadshotsRow", "BombsRow", "PointsRow", "HealthRow"};
    for (const char* size : kFolders) {
        SCOPED_TRACE(size);
        const Shots shots = ReadShots(std::string(root) + "/" + size);
        const auto shot = Load(shots.folder + "/result.png");
        ASSERT_TRUE(shot);
        const PixelRect card = shots.located.at("TallyBoard");
        const int header = shots.located.at("Header").y0, first = shots.located.at("KillsRow").y0;
        const auto title = WhiteRows(*shot, card.y0, (header + first) / 2, card.x0 + 8, card.x1 - 8);
        ASSERT_GE(title.first, 0) << "no title drawn";
        EXPECT_GE(title.first - card.y0, (card.y1 - card.y0) / 40) << "the title touches the card's top edge";

        const int half = (shots.located.at("HeadshotsRow").y0 - first) / 2;
        std::vector<int> heights;
        for (const char* row : rows) {
            const PixelRect at = shots.located.at(row);
            const auto letters = WhiteRows(*shot, at.y0 - half, at.y0 + half, card.x0 + 8, at.x0);
            ASSERT_GE(letters.first, 0) << row << ": no caption drawn";
            heights.push_back(letters.second - letters.first);
        }
        const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
        EXPECT_LE(*high - *low, 1) << "a caption's letters are " << *low << " pixels high, another's " << *high;
    }
}

}  // namespace
}  // namespace sl::test
