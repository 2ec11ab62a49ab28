#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "mission/HitMarker.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "services/PngCodec.h"

namespace sl::test {
namespace {

// Colours as a player with deuteranopia sees them: linear light through the matrix of Machado,
// Oliveira and Fernandes (2009) at full severity, the one tools/deuteranopia.py applies to
// screenshots. The HUD's marks must stay apart there by lightness or along blue-yellow.
using Rgb = std::array<float, 3>;  // sRGB, 0 to 1

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

Rgb SeenWithDeuteranopia(const Rgb& c)
{
    constexpr float m[3][3] = {
        {0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}};
    const Rgb lin = {Linear(c[0]), Linear(c[1]), Linear(c[2])};
    Rgb out{};
    for (int k = 0; k < 3; ++k) out[k] = std::clamp(m[k][0] * lin[0] + m[k][1] * lin[1] + m[k][2] * lin[2], 0.0f, 1.0f);
    return out;  // linear
}

struct Lab {
    float l, a, b;
};

Lab LabOfLinear(const Rgb& lin)
{
    const float x = (0.4124f * lin[0] + 0.3576f * lin[1] + 0.1805f * lin[2]) / 0.95047f;
    const float y = 0.2126f * lin[0] + 0.7152f * lin[1] + 0.0722f * lin[2];
    const float z = (0.0193f * lin[0] + 0.1192f * lin[1] + 0.9505f * lin[2]) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

float Distance(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// Told apart at a glance: the distance of two flat colours a normal eye finds plainly different.
constexpr float kApart = 20.0f;

// The mean colour of a picture's solid pixels.
Rgb MeanOfPicture(const std::string& path)
{
    std::ifstream in(std::string(STRIKELINE_ASSETS_DIR) + "/" + path + ".png", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto picture = PngCodec().Decode(bytes, {});
    Rgb sum{};
    int solid = 0;
    if (!picture) return sum;
    for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4) {
        if (picture->rgba[i + 3] < 200) continue;
        for (int k = 0; k < 3; ++k) sum[k] += picture->rgba[i + static_cast<std::size_t>(k)] / 255.0f;
        ++solid;
    }
    EXPECT_GT(solid, 0) << path;
    for (float& c : sum) c /= static_cast<float>(std::max(solid, 1));
    return sum;
}

struct Swatch {
    std::string name;
    Rgb colour;
};

void ExpectApartWithDeuteranopia(const std::vector<Swatch>& swatches)
{
    for (std::size_t i = 0; i < swatches.size(); ++i)
        for (std::size_t j = i + 1; j < swatches.size(); ++j) {
            const float d = Distance(LabOfLinear(SeenWithDeuteranopia(swatches[i].colour)),
                                     LabOfLinear(SeenWithDeuteranopia(swatches[j].colour)));
            EXPECT_GE(d, kApart) << swatches[i].name << " and " << swatches[j].name << " look alike";
        }
}

TEST(ColourVision, TheSimulationKeepsGreysAndMergesRedWithGreen)
{
    const Lab grey = LabOfLinear(SeenWithDeuteranopia({0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(grey.a, 0.0f, 1.5f);
    EXPECT_NEAR(grey.b, 0.0f, 1.5f);
    // A red and a green of about the same lightness, far apart to a normal eye, fall together.
    const Rgb red{0.8f, 0.3f, 0.2f}, green{0.45f, 0.55f, 0.2f};
    EXPECT_LT(Distance(LabOfLinear(SeenWithDeuteranopia(red)), LabOfLinear(SeenWithDeuteranopia(green))), 10.0f);
}

TEST(ColourVision, TheHitMarksStayApart)
{
    Engine world;
    HitMarker* marker = nullptr;
    world.Build([&](World& w) {
        GameObject& mark = w.CreateRoot("HitMarker");
        marker = &mark.AddComponent<HitMarker>();
        marker->image = &mark.AddComponent<Image>();
    });
    std::vector<Swatch> marks;
    for (auto [mark, name] : {std::pair{HitMark::Body, "body"}, {HitMark::Head, "head"}, {HitMark::Kill, "kill"}}) {
        marker->Show(mark);
        const Color c = marker->image->color;
        marks.push_back({name, {c.r, c.g, c.b}});
    }
    ExpectApartWithDeuteranopia(marks);
}

TEST(ColourVision, TheCompassMarksStayApartAndOffTheirStrip)
{
    // The strip's see-through dark band, as the marks sit on it.
    const Swatch strip{"the strip", {13.0f / 255.0f, 21.0f / 255.0f, 32.0f / 255.0f}};
    std::vector<Swatch> marks = {{"soldier", MeanOfPicture("UI/Compass/Soldier")},
                                 {"last known", MeanOfPicture("UI/Compass/LastKnown")},
                                 {"bomb", MeanOfPicture("UI/Compass/Bomb")},
                                 {"point", MeanOfPicture("UI/Others/PointA")}};
    ExpectApartWithDeuteranopia(marks);
    for (const Swatch& mark : marks) ExpectApartWithDeuteranopia({mark, strip});
}

TEST(ColourVision, ThePlayersHealthBarIsNotTakenForASoldiers)
{
    ExpectApartWithDeuteranopia(
        {{"player", MeanOfPicture("UI/Others/HealthBar")}, {"soldier", MeanOfPicture("UI/Others/EnemyHealth")}});
}

}  // namespace
}  // namespace sl::test
