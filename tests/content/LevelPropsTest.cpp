/*
 * Checks the street dressing from its shade to its finished meshes. SkyOpen is first held to known
 * ranges, and then serves as the yardstick for the faster shading that LevelMeshes does. The prop
 * footprints are tested on the ground plane against the layout's paths, spawns, objectives and
 * solids. The remaining tests look at the merged result: its size and draw count in a loaded
 * level, the dressings kept between calls, and the order of indices inside a cell's mesh. Kept
 * dressings are shared state that outlives a test, so the test of them clears them at both ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "content/LevelLayout.h"
#include "content/LevelProps.h"
#include "content/PropMeshes.h"
#include "engine/HeadlessResources.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "render/ScenePass.h"
#include "tests/mission/MissionLevelFixture.h"

namespace sl::test {
namespace {

using level_look::Occluder;

// The result is the share of open sky, from 0 to 1. Cases with 1.0 at both ends demand exactly
// full sky; the others allow a range, since the test fixes how shade behaves and not its exact
// value. A long wall at one's side hides about half the sky, and a second wall at the corner takes
// away more.
TEST(SkyOpen, TheSkyIsShutOffByWhatStandsNearAndNotByTheSurfaceItself)
{
    // An Occluder is given by its lowest and highest corners, so this wall fills x from 0 to 1 and
    // stands 8 high.
    const Occluder wall{{0.0f, 0.0f, -10.0f}, {1.0f, 8.0f, 10.0f}};  // a wall along z, its face at x = 1
    const Occluder side{{1.0f, 0.0f, -1.0f}, {10.0f, 8.0f, 0.0f}};   // another meeting it, its face at z = 0
    const Occluder crate{{5.0f, 0.0f, 5.0f}, {6.0f, 1.0f, 6.0f}};
    const Vec3 up{0, 1, 0};
    struct Case {
        const char* where;
        Vec3 point;
        Vec3 normal;
        float low, high;
    };
    const Case cases[] = {
        {"the open street", {5.0f, 0.0f, -6.0f}, up, 1.0f, 1.0f},
        {"the foot of the wall", {1.05f, 0.0f, 5.0f}, up, 0.45f, 0.6f},
        {"the corner of two walls", {1.05f, 0.0f, 0.05f}, up, 0.3f, 0.4f},
        {"beside a crate", {4.7f, 0.0f, 5.5f}, up, 0.6f, 0.9f},
        {"the wall's own face, high up", {1.0f, 7.0f, 5.0f}, {1, 0, 0}, 1.0f, 1.0f},
        {"the top of the crate", {5.5f, 1.0f, 5.5f}, up, 1.0f, 1.0f},
    };
    const std::vector<Occluder> around{wall, side, crate};
    for (const Case& c : cases) {
        // The point is lifted 0.02 off its surface, so that the box it lies on does not shade it:
        // the wall's face at x = 1 is sampled from 1.02, and the crate's top at 1 from 1.02.
        const float open = level_look::SkyOpen(around, c.point + c.normal * 0.02f, c.normal);
        EXPECT_GE(open, c.low) << c.where;
        EXPECT_LE(open, c.high) << c.where;
    }
}

// The dressing looks up only the boxes in reach of each vertex; the shade must be the one the
// whole list gives, to the bit, for points in the open, at the foot of boxes, on cell edges
// and beyond the outermost box.
TEST(SkyOpen, TheDressingsShadeIsTheWholeListsShade)
{
    const std::vector<Occluder> around{
        {{0.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 12.0f}},     {{3.9f, 0.0f, 3.9f}, {4.1f, 1.0f, 4.1f}},
        {{-30.0f, 0.0f, -2.0f}, {-6.0f, 9.0f, -1.0f}}, {{2.0f, 0.0f, -9.0f}, {2.5f, 0.5f, -8.5f}},
        {{-1.0f, 0.0f, 5.0f}, {0.0f, 2.0f, 5.5f}},
    };
    level_look::LevelMeshes meshes;
    // The boxes are handed over before Shade is called, since they are what it shades from.
    meshes.ShadeFrom(around);
    Mesh& mesh = meshes.Surface(level_look::PropSurface(), {0.0f, 0.0f, 0.0f});
    // Steps of 0.25 and 0.5 are exact in binary, so the points do not drift and some land
    // precisely on box edges such as x = -6. The grid has 161 by 59 places with three normals
    // each, 28497 vertices in all.
    for (float x = -34.0f; x <= 6.0f; x += 0.25f)
        for (float z = -13.0f; z <= 16.0f; z += 0.5f)
            for (Vec3 n : {Vec3{0, 1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, -1}}) {
                MeshVertex v;
                v.position = {x, 0.5f, z};
                v.normal = n;
                // Starting at 1 means that a vertex Shade passed over would match only where the
                // sky is fully open.
                v.occlusion = 1.0f;
                mesh.vertices.push_back(v);
            }
    meshes.Shade(mesh, 0);
    int shaded = 0;
    for (const MeshVertex& v : mesh.vertices) {
        // The baked shade has a floor: a point that sees 0.1 of the sky is stored as 0.25. The
        // same 0.02 lift and the same floor must be used here, because the comparison is exact.
        const float whole = std::max(0.25f, level_look::SkyOpen(around, v.position + v.normal * 0.02f, v.normal));
        ASSERT_EQ(v.occlusion, whole) << v.position.x << " " << v.position.z;
        // Without this count the test could pass on points that all lie in the open, where both
        // ways give 1.
        shaded += whole < 1.0f;
    }
    EXPECT_GT(shaded, 100) << "the fixture puts points in the boxes' shade";
}

TEST(StreetProps, NoPropStandsWhereMissionsWalkOrOnASolid)
{
    HeadlessResources resources(STRIKELINE_ASSETS_DIR);
    const LevelLayout layout = MissionLevelLayout(resources);
    const auto props = level_look::StreetProps(layout);
    ASSERT_GT(props.size(), 20u) << "the streets are dressed";
    // Footprints hold half sizes, and the margin widens them on each side. With a half size of 0.5
    // and a margin of 2, a point 2.4 from the centre along both axes is inside, and one 2.5 away
    // is not. Height plays no part.
    auto inside = [](Vec3 p, const level_look::Footprint& f, float margin) {
        return std::abs(p.x - f.centre.x) < f.half.x + margin && std::abs(p.z - f.centre.z) < f.half.z + margin;
    };
    for (const auto& f : props) {
        // The count runs over the whole list, so each prop meets itself once and 1 means no other
        // prop overlaps it. The comparison is strict, so props that merely touch still pass.
        const auto overlapping = std::count_if(props.begin(), props.end(), [&](const level_look::Footprint& g) {
            return std::abs(f.centre.x - g.centre.x) < f.half.x + g.half.x &&
                   std::abs(f.centre.z - g.centre.z) < f.half.z + g.half.z;
        });
        EXPECT_EQ(overlapping, 1) << "props parked into each other at " << f.centre.x << " " << f.centre.z;
        for (const auto& group : layout.waypointGroups)
            for (const Vec3& w : group) EXPECT_FALSE(inside(w, f, 2.0f)) << f.centre.x << " " << f.centre.z;
        for (const SpawnPlace& s : layout.spawnPoints) EXPECT_FALSE(inside(s.position, f, 2.0f));
        for (const auto& sites : layout.objectiveSites)
            for (const Vec3& s : sites) EXPECT_FALSE(inside(s, f, 3.0f));
        for (const auto* group : {&layout.walls, &layout.buildings, &layout.cover})
            for (const LevelBox& b : *group) {
                // A LevelBox holds its full size and a footprint half of its own, hence the
                // halving on one side only.
                const bool overlaps = std::abs(f.centre.x - b.center.x) < f.half.x + b.size.x * 0.5f &&
                                      std::abs(f.centre.z - b.center.z) < f.half.z + b.size.z * 0.5f;
                EXPECT_FALSE(overlaps) << b.name << " at " << f.centre.x << " " << f.centre.z;
            }
    }
}

TEST(StreetProps, TheDressingIsAFewMergedMeshesWithTheSkysShadeBakedIn)
{
    MissionLevel level(1);
    level.Frames(2);
    GameObject* props = level.world.Find("Scenery")->FindChild("Props");
    ASSERT_NE(props, nullptr);
    // This starts at the fully open value, so a dressing without vertices could not pass the check
    // for shade below.
    float darkest = 1.0f;
    std::size_t vertices = 0;
    for (const auto& child : props->Children()) {
        const auto* r = child->GetComponent<MeshRenderer>();
        ASSERT_TRUE(r && r->mesh);
        vertices += r->mesh->vertices.size();
        for (const MeshVertex& v : r->mesh->vertices) {
            darkest = std::min(darkest, v.occlusion);
            ASSERT_GE(v.occlusion, 0.1f);
            ASSERT_LE(v.occlusion, 1.0f);
        }
    }
    EXPECT_LT(props->Children().size(), 60u) << "merged by cell and surface, not a mesh a prop";
    EXPECT_GT(vertices, 5000u);
    EXPECT_LT(darkest, 0.6f) << "the foot of the walls and the undersides are in shade";
    // The view from the spawn: the props' texture in few draws.
    const SceneView view = CollectScene(level.world, {16.0f / 9.0f, 4});
    // Batches are told apart by texture, so the count covers whatever in the view uses the props'
    // texture. It must be above zero, or the upper limit would hold for a view with no props in
    // it.
    const auto propDraws = std::count_if(view.world.begin(), view.world.end(), [](const DrawBatch& b) {
        return b.material.texture == level_look::PropSurface().texture;
    });
    EXPECT_GT(propDraws, 0);
    EXPECT_LE(propDraws, 16);
}

// A layout's dressing is made once and shared; any change to the layout makes another, and
// one made again after the kept ones are let go is the same to the byte.
TEST(StreetDressing, IsKeptPerLayoutAndTheSameAsOneMadeAfresh)
{
    HeadlessResources resources(STRIKELINE_ASSETS_DIR);
    const LevelLayout layout = MissionLevelLayout(resources);
    const Material asphalt, pavement, kerb, brick, concrete;
    const level_look::StreetSurfaces surfaces{asphalt, pavement, kerb, brick, concrete};
    // An earlier test in the same run may have left a dressing behind, so the test starts from
    // none.
    level_look::ForgetStreetDressings();
    const auto first = level_look::MakeStreetDressing(layout, surfaces);
    // KeptStreetDressing only looks up and gives null when nothing fits, while MakeStreetDressing
    // builds if it must. Both have to return the very same object here, not an equal one.
    EXPECT_EQ(level_look::KeptStreetDressing(layout, surfaces), first);
    EXPECT_EQ(level_look::MakeStreetDressing(layout, surfaces), first);

    // Half a unit on one cover box is enough to make it another layout. The layout must have at
    // least one cover box for front() to be valid.
    LevelLayout moved = layout;
    moved.cover.front().center.x += 0.5f;
    EXPECT_EQ(level_look::KeptStreetDressing(moved, surfaces), nullptr);
    EXPECT_NE(level_look::MakeStreetDressing(moved, surfaces), first);

    // `first` is still read further down, so holding it must keep its meshes alive after the kept
    // ones are let go.
    level_look::ForgetStreetDressings();
    EXPECT_EQ(level_look::KeptStreetDressing(layout, surfaces), nullptr);
    const auto again = level_look::MakeStreetDressing(layout, surfaces);
    ASSERT_NE(again, first);
    for (auto [made, remade] : {std::pair{&first->props, &again->props}, std::pair{&first->ground, &again->ground}}) {
        ASSERT_EQ(made->size(), remade->size());
        for (std::size_t i = 0; i < made->size(); ++i) {
            const Mesh& a = *(*made)[i].mesh;
            const Mesh& b = *(*remade)[i].mesh;
            ASSERT_EQ(a.vertices.size(), b.vertices.size());
            // This compares raw bytes, including any padding in MeshVertex. A new field that
            // leaves a gap between members could make equal vertices differ here.
            EXPECT_EQ(std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(MeshVertex)), 0);
            EXPECT_EQ(a.indices, b.indices);
            EXPECT_EQ(a.fineIndices, b.fineIndices);
        }
    }
    // Leaves nothing kept for the tests that follow.
    level_look::ForgetStreetDressings();
}

// Fine parts go after the rest of their cell's mesh, whatever order they were added in, so
// that stopping short of the last `fineIndices` draws exactly the coarse parts.
TEST(LevelMeshes, FinePartsCloseTheirCellsMeshAndLeaveTheRestWhole)
{
    Engine world;
    GameObject& parent = world.CreateRoot("Parent");
    level_look::LevelMeshes meshes;
    const Quat none;
    // The first three parts lie close together and share a cell. The fine box is added between two
    // coarse parts on purpose, so its indices have to be moved to come last.
    meshes.Part(level_look::UnitBox(), level_look::Swatch::Trim, {1, 0, 1}, none, {1, 1, 1});
    meshes.FinePart(level_look::UnitBox(), level_look::Swatch::Trim, {2, 0, 1}, none, {1, 1, 1});
    meshes.Part(level_look::UnitCylinder(), level_look::Swatch::Steel, {3, 0, 1}, none, {1, 1, 1});
    meshes.FinePart(level_look::UnitBox(), level_look::Swatch::Trim, {80, 0, 1}, none, {1, 1, 1});  // a cell of its own
    meshes.Place(parent, "Cell");
    ASSERT_EQ(parent.Children().size(), 2u);
    const Mesh& mixed = *parent.Children()[0]->GetComponent<MeshRenderer>()->mesh;
    const std::size_t box = level_look::UnitBox().indices.size();
    const std::size_t cylinder = level_look::UnitCylinder().indices.size();
    ASSERT_EQ(mixed.indices.size(), 2 * box + cylinder);
    EXPECT_EQ(mixed.fineIndices, box);
    // The coarse parts are the first box and the cylinder: vertices before and after the fine box's.
    const std::uint32_t fineFirst = static_cast<std::uint32_t>(level_look::UnitBox().vertices.size());
    // Only the indices are reordered; the vertices stay in the order the parts were added. If a
    // box has 24 vertices, the fine box owns 24 to 47 and the cylinder starts at 48, so an index's
    // value tells which part it belongs to.
    const std::uint32_t fineEnd = fineFirst * 2;
    // Everything before this point is what gets drawn when the fine parts are left out.
    const auto coarseEnd = mixed.indices.end() - static_cast<std::ptrdiff_t>(mixed.fineIndices);
    EXPECT_TRUE(
        std::none_of(mixed.indices.begin(), coarseEnd, [&](std::uint32_t i) { return i >= fineFirst && i < fineEnd; }));
    EXPECT_TRUE(
        std::all_of(coarseEnd, mixed.indices.end(), [&](std::uint32_t i) { return i >= fineFirst && i < fineEnd; }));
    // A cell with nothing but fine parts counts all its indices as fine, so leaving them out draws
    // nothing of it.
    const Mesh& onlyFine = *parent.Children()[1]->GetComponent<MeshRenderer>()->mesh;
    EXPECT_EQ(onlyFine.fineIndices, onlyFine.indices.size());
}

}  // namespace
}  // namespace sl::test
