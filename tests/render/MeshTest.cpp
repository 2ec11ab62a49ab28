/*
 * Checks the shapes of the built-in primitive meshes and the twelve weapon models, and the lookup
 * of models by name. Both shape tests send their meshes through ExpectOutwardWinding and then
 * measure them with MeshBounds. An ASSERT inside that helper ends only the helper, so the calling
 * test carries on and reports its other checks too.
 */
#include <gtest/gtest.h>

#include <set>

#include "render/Mesh.h"
#include "render/Model.h"

namespace sl {
namespace {

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Every triangle winds so that its face normal agrees with its vertices' normals, or the
// renderer's back-face culling would drop the outside and show the inside.
void ExpectOutwardWinding(const Mesh& mesh, const char* what)
{
    // Without this check an empty mesh would pass, since the loop below would find nothing inward.
    // The next check keeps i + 1 and i + 2 inside the index list.
    ASSERT_FALSE(mesh.indices.empty()) << what;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << what;
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
        const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
        const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
        // With a at the origin, b at (0, 0, 1) and c at (1, 0, 0) this gives (0, 1, 0), so that
        // order of corners faces up.
        const Vec3 face = Cross(b.position - a.position, c.position - a.position);
        if (face.Length() < 1e-6f) continue;  // slivers at the pole of a sphere
        // Only the sign matters, so the summed normals need no scaling; a face at right angles to
        // them counts as inward.
        if (face.Dot(a.normal + b.normal + c.normal) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << what;
}

TEST(Mesh, PrimitivesAreUnitSizedAndFaceOutward)
{
    struct Case {
        Primitive primitive;
        const char* name;
        Vec3 extent;
    };
    const Case cases[] = {
        {Primitive::Box, "box", {1, 1, 1}},           {Primitive::Plane, "plane", {1, 0, 1}},
        {Primitive::Cylinder, "cylinder", {1, 1, 1}}, {Primitive::Capsule, "capsule", {1, 1, 1}},
        {Primitive::Sphere, "sphere", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const MeshPtr mesh = PrimitiveMesh(c.primitive);
        ASSERT_NE(mesh, nullptr) << c.name;
        ExpectOutwardWinding(*mesh, c.name);
        const Bounds b = MeshBounds(*mesh);
        const Vec3 extent = b.max - b.min;
        EXPECT_NEAR(extent.x, c.extent.x, 0.02f) << c.name;
        EXPECT_NEAR(extent.y, c.extent.y, 0.02f) << c.name;
        EXPECT_NEAR(extent.z, c.extent.z, 0.02f) << c.name;
        // The sum is twice the height of the centre, so the centre may sit at most 0.01 off zero.
        EXPECT_NEAR(b.min.y + b.max.y, 0.0f, 0.02f) << c.name << " is centred";
    }
    EXPECT_EQ(PrimitiveMesh(Primitive::None), nullptr);
}

TEST(Mesh, EveryWeaponHasItsOwnModelFacingOutwardAlongZ)
{
    std::set<std::size_t> shapes;
    for (int n = 1; n <= 12; ++n) {
        const Model& model = WeaponModel(n);
        ASSERT_FALSE(model.empty()) << n;
        std::size_t vertices = 0;
        float front = 0.0f;
        for (const ModelPart& part : model) {
            ExpectOutwardWinding(*part.mesh, "weapon");
            // Folds the vertex counts in order: parts of 8 and 24 vertices give 8 * 31 + 24 = 272,
            // the same parts swapped give 752.
            vertices = vertices * 31 + part.mesh->vertices.size();
            front = std::max(front, MeshBounds(*part.mesh).max.z);
        }
        EXPECT_GT(front, 0.1f) << n << ": the barrel points forward";
        // The front, in thousandths, is added to the count: 272 and 0.5 make 272500. Two weapons
        // with the same sum leave the set short of twelve.
        shapes.insert(vertices * 1000 + static_cast<std::size_t>(front * 1000.0f));
    }
    EXPECT_EQ(shapes.size(), 12u) << "two weapons share a model";
}

TEST(Mesh, NamedModelsAreTheWeaponsByNumber)
{
    struct Case {
        const char* name;
        int weapon;  // 0: none
    };
    const Case cases[] = {{"Weapon1", 1}, {"Weapon12", 12}, {"Weapon0", 0}, {"Weapon13", 0},
                          {"Weapon", 0},  {"Weapon1x", 0},  {"Crate", 0},   {"Weapon-3", 0}};
    for (const Case& c : cases) {
        const Model& model = NamedModel(c.name);
        if (c.weapon == 0) {
            EXPECT_TRUE(model.empty()) << c.name;
        } else {
            // Compares addresses: the name must lead to the very model WeaponModel returns, not to
            // an equal copy.
            EXPECT_EQ(&model, &WeaponModel(c.weapon)) << c.name;
        }
    }
}

}  // namespace
}  // namespace sl
