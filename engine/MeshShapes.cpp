/*
 * Builds the primitive meshes in code, and offers helpers to merge meshes and measure them. Round
 * shapes start as a profile of rings that Lathe turns about the y axis, then get exact normals
 * where the slope estimate is too coarse. Flat faces come from AddQuad and AddDisc. All builders
 * append vertices first and index them from a remembered base, and they wind triangles so that the
 * cross product of the first two edges points outwards. PrimitiveMesh keeps one shared, constant
 * copy of each shape.
 */
#include "platform/MeshShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sl {

namespace {

constexpr float kTurn = 6.28318531f;

// Corners go around the face in order, starting at uv (0, 0), and are split along the diagonal
// from a to c. The normal is taken as given, so it must agree with the corner order. The vertices
// are not shared with neighbouring faces, which keeps box edges sharp.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal)
{
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, {0, 0}});
    m.vertices.push_back({b, normal, {1, 0}});
    m.vertices.push_back({c, normal, {1, 1}});
    m.vertices.push_back({d, normal, {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A surface of revolution about y from a profile of (radius, height) rings, bottom first.
Mesh Lathe(const std::vector<std::pair<float, float>>& profile, int sides)
{
    Mesh m;
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        const auto [radius, y] = profile[static_cast<std::size_t>(r)];
        // The normal leans by the slope between the neighbouring rings.
        const auto& below = profile[static_cast<std::size_t>(std::max(r - 1, 0))];
        const auto& above = profile[static_cast<std::size_t>(std::min(r + 1, rings - 1))];
        const float dr = above.first - below.first;
        const float dy = above.second - below.second;
        // The loop runs one step past the last side, so the seam has two vertices in the same
        // place, one with u = 0 and one with u = 1. Sharing one would squeeze the whole texture
        // backwards into the last side.
        for (int s = 0; s <= sides; ++s) {
            const float a = kTurn * static_cast<float>(s) / static_cast<float>(sides);
            const Vec3 out{std::sin(a), 0.0f, std::cos(a)};
            // This is the profile's direction (dr, dy) turned by a right angle. A straight wall
            // has dr = 0 and a level normal, while a radius that grows with height tips the normal
            // downwards.
            const Vec3 normal = Vec3{out.x * dy, -dr, out.z * dy}.Normalized();
            m.vertices.push_back({out * radius + Vec3{0.0f, y, 0.0f},
                                  normal,
                                  {static_cast<float>(s) / static_cast<float>(sides), y + 0.5f}});
        }
    }
    // A ring takes sides + 1 vertices because of the doubled seam, so this is the step from a
    // vertex to the one above it.
    const auto stride = static_cast<std::uint32_t>(sides + 1);
    for (std::uint32_t r = 0; r + 1 < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
            const std::uint32_t a = r * stride + s;
            const std::uint32_t b = a + stride;
            // Where a ring has radius zero, as at a sphere's poles, one of the two triangles
            // collapses to no area and the other closes the tip.
            for (std::uint32_t i : {a, a + 1, b + 1, a, b + 1, b}) m.indices.push_back(i);
        }
    return m;
}

void AddDisc(Mesh& m, float y, float radius, int sides, bool up)
{
    // The mesh may already hold vertices, so the centre's index is remembered and the rim starts
    // right after it.
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    m.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (int s = 0; s <= sides; ++s) {
        const float a = kTurn * static_cast<float>(s) / static_cast<float>(sides);
        m.vertices.push_back({{std::sin(a) * radius, y, std::cos(a) * radius},
                              normal,
                              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
        const std::uint32_t a = centre + 1 + s;
        // Seen from outside, the rim runs the other way round on a downward disc, so the last two
        // corners are swapped.
        if (up) {
            for (std::uint32_t i : {centre, a, a + 1}) m.indices.push_back(i);
        } else {
            for (std::uint32_t i : {centre, a + 1, a}) m.indices.push_back(i);
        }
    }
}

}  // namespace

Mesh BoxMesh()
{
    Mesh m;
    const float h = 0.5f;
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

Mesh PlaneMesh()
{
    Mesh m;
    AddQuad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    return m;
}

Mesh CylinderMesh(int sides)
{
    Mesh m = Lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, sides);
    // The side's normals are flat outward: a lathe of two rings has no slope.
    for (MeshVertex& v : m.vertices) v.normal = Vec3{v.position.x, 0.0f, v.position.z}.Normalized();
    // The caps are added after the loop above, which would otherwise turn their normals outwards
    // too. They bring their own rim vertices, so the edge between side and cap stays sharp.
    AddDisc(m, 0.5f, 0.5f, sides, true);
    AddDisc(m, -0.5f, 0.5f, sides, false);
    return m;
}

Mesh SphereMesh(int rings, int sides)
{
    std::vector<std::pair<float, float>> profile;
    for (int r = 0; r <= rings; ++r) {
        // Half a turn leads from the bottom pole to the top. With 6 rings, r = 0 gives radius 0 at
        // height -0.5, r = 3 gives radius 0.5 at height 0, and r = 6 closes the top.
        const float a = kTurn * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(0.5f * std::sin(a), -0.5f * std::cos(a));
    }
    Mesh m = Lathe(profile, sides);
    // On a sphere around the origin the position is the normal's direction, which also holds at
    // the poles, where neighbouring rings give only an estimate.
    for (MeshVertex& v : m.vertices) v.normal = v.position.Normalized();
    return m;
}

Mesh CapsuleMesh(int rings, int sides)
{
    // Two half spheres of radius 0.25 joined by a straight part; 1 high, 0.5 across,
    // stretched across by the renderer's size like any primitive.
    std::vector<std::pair<float, float>> profile;
    const float r = 0.25f;
    // The lower half sphere rises from radius 0 at height -0.5 to radius 0.25 at height -0.25.
    for (int i = 0; i <= rings; ++i) {
        const float a = kTurn * 0.25f * static_cast<float>(i) / static_cast<float>(rings);
        profile.emplace_back(r * std::sin(a), -0.5f + r - r * std::cos(a));
    }
    // The upper half starts at radius 0.25 and height 0.25, so the band between the last lower
    // ring and the first upper one is the straight part.
    for (int i = 0; i <= rings; ++i) {
        const float a = kTurn * 0.25f * static_cast<float>(i) / static_cast<float>(rings);
        profile.emplace_back(r * std::cos(a), 0.5f - r + r * std::sin(a));
    }
    Mesh m = Lathe(profile, sides);
    for (MeshVertex& v : m.vertices) {
        // The nearest point on the middle axis, between heights -0.25 and 0.25, is the centre the
        // normal points away from. Along the straight part it has the vertex's own height, so the
        // normal is level. This has to happen before x and z are doubled, while the caps are still
        // round.
        const float core = std::clamp(v.position.y, -0.5f + r, 0.5f - r);
        v.normal = (v.position - Vec3{0.0f, core, 0.0f}).Normalized();
        v.position.x *= 2.0f;
        v.position.z *= 2.0f;
    }
    return m;
}

MeshPtr PrimitiveMesh(Primitive primitive)
{
    // The list is indexed by the value of Primitive, so its order must match the enum, with value
    // 0 meaning no mesh. It is built on the first call and shared from then on.
    static const std::array<MeshPtr, 6> kMeshes{
        nullptr,
        std::make_shared<const Mesh>(BoxMesh()),
        std::make_shared<const Mesh>(PlaneMesh()),
        // Low poly on purpose: a soldier carries four spheres, and a phone draws dozens.
        std::make_shared<const Mesh>(CylinderMesh(8)),
        std::make_shared<const Mesh>(CapsuleMesh(3, 8)),
        std::make_shared<const Mesh>(SphereMesh(6, 8)),
    };
    return kMeshes[static_cast<std::size_t>(primitive)];
}

// Each vertex is scaled, then rotated, then moved. The part must be a different mesh from the
// target, since the target's vertex list grows while the part's is being read.
void AppendMesh(Mesh& mesh, const Mesh& part, Vec3 at, Quat rotation, Vec3 scale)
{
    // Normals take the inverse scale, so a squashed box keeps its faces' normals square to them.
    const Vec3 inverse{scale.x != 0.0f ? 1.0f / scale.x : 0.0f, scale.y != 0.0f ? 1.0f / scale.y : 0.0f,
                       scale.z != 0.0f ? 1.0f / scale.z : 0.0f};
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const MeshVertex& v : part.vertices) {
        const Vec3 p = at + rotation * Vec3{v.position.x * scale.x, v.position.y * scale.y, v.position.z * scale.z};
        const Vec3 n = rotation * Vec3{v.normal.x * inverse.x, v.normal.y * inverse.y, v.normal.z * inverse.z};
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A normal along an axis of zero scale ends up with no length and is kept as it is,
        // instead of being divided by zero.
        mesh.vertices.push_back({p, length > 0.0f ? n * (1.0f / length) : n, v.uv, v.occlusion});
    }
    for (std::uint32_t i : part.indices) mesh.indices.push_back(base + i);
}

Bounds MeshBounds(const Mesh& mesh)
{
    if (mesh.vertices.empty()) return {};
    // Starting from a real vertex instead of zero keeps the origin out of the box when the mesh
    // lies away from it.
    Bounds b{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const MeshVertex& v : mesh.vertices) {
        b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y), std::min(b.min.z, v.position.z)};
        b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y), std::max(b.max.z, v.position.z)};
    }
    return b;
}

}  // namespace sl
