#include <gtest/gtest.h>

#include <string>

#include "content/LevelLayout.h"
#include "engine/HeadlessResources.h"
#include "kit/NavMesh.h"

namespace sl::test {
namespace {

Bounds BoxBounds(const LevelBox& box)
{
    const Vec3 half = box.size * 0.5f;
    return {box.center - half, box.center + half};
}

std::vector<Bounds> LevelSolids()
{
    HeadlessResources resources(STRIKELINE_ASSETS_DIR);
    const LevelLayout layout = MissionLevelLayout(resources);
    std::vector<Bounds> solids{BoxBounds(layout.ground)};
    for (const auto* group : {&layout.walls, &layout.buildings, &layout.cover})
        for (const LevelBox& box : *group) solids.push_back(BoxBounds(box));
    return solids;
}

bool Inside(Vec3 p, const Bounds& b) { return p.x > b.min.x && p.x < b.max.x && p.z > b.min.z && p.z < b.max.z; }

// The segment a-b, sampled, never passes through the box's footprint.
bool Clears(Vec3 a, Vec3 b, const Bounds& box)
{
    for (int i = 0; i <= 50; ++i) {
        const float t = static_cast<float>(i) / 50.0f;
        if (Inside(a + (b - a) * t, box)) return false;
    }
    return true;
}

struct LevelNavMesh : ::testing::Test {
    static NavMesh& Mesh()
    {
        static NavMesh mesh;
        static const bool built = mesh.Build(LevelSolids());
        EXPECT_TRUE(built);
        return mesh;
    }
};

TEST_F(LevelNavMesh, AWayAcrossTheMapGoesAroundEveryBuildingAndCrate)
{
    HeadlessResources resources(STRIKELINE_ASSETS_DIR);
    const LevelLayout layout = MissionLevelLayout(resources);
    ASSERT_FALSE(layout.buildings.empty());
    // From one street corner to the opposite one: buildings stand between.
    const std::vector<Vec3> path = Mesh().FindPath({-80.0f, 0.0f, -80.0f}, {80.0f, 0.0f, 80.0f});
    ASSERT_GE(path.size(), 3u) << "a straight line would cross buildings";
    EXPECT_NEAR(path.back().x, 80.0f, 0.5f);
    EXPECT_NEAR(path.back().z, 80.0f, 0.5f);
    for (std::size_t i = 1; i < path.size(); ++i)
        for (const auto* group : {&layout.buildings, &layout.cover})
            for (const LevelBox& box : *group)
                EXPECT_TRUE(Clears(path[i - 1], path[i], BoxBounds(box))) << box.name << " leg " << i;
}

TEST_F(LevelNavMesh, TheFloorInsideABuildingOrOffTheMapIsNotWalkable)
{
    HeadlessResources resources(STRIKELINE_ASSETS_DIR);
    const LevelLayout layout = MissionLevelLayout(resources);
    const Vec3 inside = layout.buildings.front().center * Vec3{1.0f, 0.0f, 1.0f};
    EXPECT_FALSE(Mesh().Nearest(inside));
    EXPECT_TRUE(Mesh().FindPath({-80.0f, 0.0f, -80.0f}, {500.0f, 0.0f, 500.0f}).empty());
    EXPECT_TRUE(Mesh().Nearest({-80.0f, 0.0f, -80.0f}));
}

// A layout built again is taken from the floors already made: the same ways as the first
// build, while a layout that differs by one box gets a floor of its own.
TEST(NavMesh, ALayoutBuiltAgainGivesTheSameWaysAndAChangedOneItsOwn)
{
    const Bounds ground{{-20.0f, -1.0f, -20.0f}, {20.0f, 0.0f, 20.0f}};
    const Bounds wall{{-1.0f, 0.0f, -20.0f}, {1.0f, 4.0f, 12.0f}};  // open at the far end
    const Vec3 from{-10.0f, 0.0f, 0.0f}, to{10.0f, 0.0f, 0.0f};

    NavMesh first, again, open;
    ASSERT_TRUE(first.Build({ground, wall}));
    ASSERT_TRUE(again.Build({ground, wall}));
    const std::vector<Vec3> way = first.FindPath(from, to);
    ASSERT_GE(way.size(), 3u) << "round the wall";
    const std::vector<Vec3> wayAgain = again.FindPath(from, to);
    ASSERT_EQ(wayAgain.size(), way.size());
    for (std::size_t i = 0; i < way.size(); ++i) EXPECT_TRUE(wayAgain[i] == way[i]) << "corner " << i;
    EXPECT_EQ(first.FindPath(from, to).size(), way.size()) << "the first mesh still stands on its own floor";

    ASSERT_TRUE(open.Build({ground}));
    EXPECT_EQ(open.FindPath(from, to).size(), 2u) << "no wall, a straight way";
}

// A floor baked to a file and taken in by another process gives the same ways as one built
// there; a damaged file, or one baked with other build settings, gives nothing.
TEST(NavMesh, ABakedFloorGivesTheSameWaysAndABadFileNothing)
{
    const Bounds ground{{-30.0f, -1.0f, -30.0f}, {30.0f, 0.0f, 30.0f}};
    const Bounds wall{{-1.0f, 0.0f, -30.0f}, {1.0f, 4.0f, 20.0f}};
    const Vec3 from{-10.0f, 0.0f, 0.0f}, to{10.0f, 0.0f, 0.0f};
    NavMesh built;
    ASSERT_TRUE(built.Build({ground, wall}));
    const std::vector<unsigned char> bytes = NavMesh::BakeFloors();
    const std::string file(bytes.begin(), bytes.end());

    struct Case {
        const char* what;
        std::string file;
        bool taken;
    };
    std::string otherSettings = file;
    otherSettings[8] ^= 0x40;  // the first build setting, the cell size
    const std::vector<Case> cases = {
        {"cut short", file.substr(0, file.size() / 2), false},
        {"baked with other settings", otherSettings, false},
        {"not a baked file", "level data", false},
        {"empty", "", false},
        {"the baked file", file, true},  // last: the build below takes its floor
    };
    for (const Case& c : cases) {
        NavMesh::ForgetFloors();
        EXPECT_EQ(NavMesh::TakeBakedFloors(c.file), c.taken ? 1 : 0) << c.what;
    }

    NavMesh baked;
    ASSERT_TRUE(baked.Build({ground, wall}));
    const std::vector<Vec3> way = built.FindPath(from, to), bakedWay = baked.FindPath(from, to);
    ASSERT_GE(way.size(), 3u) << "round the wall";
    ASSERT_EQ(bakedWay.size(), way.size());
    for (std::size_t i = 0; i < way.size(); ++i) EXPECT_TRUE(bakedWay[i] == way[i]) << "corner " << i;
}

TEST(NavMesh, NoBoxesBuildNothing)
{
    NavMesh mesh;
    EXPECT_FALSE(mesh.Build({}));
    EXPECT_FALSE(mesh.Valid());
    EXPECT_TRUE(mesh.FindPath({}, {1.0f, 0.0f, 1.0f}).empty());
}

}  // namespace
}  // namespace sl::test
