#include <array>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/GunCount.h"
#include "render/Mesh.h"
#include "render/Model.h"

namespace sl {

namespace {

// A rod lies along z, a knob along x; a prism is an outline of the side view cut out
// of a slab `width` thick.
enum class Shape { Box, Rod, Knob, Prism };
// In the order of the bands of the finishes' texture.
enum class Finish { Gunmetal, Steel, Black, Wood, Red, Teal, Olive, Glass };

struct ShapePart {
    int weapon;
    Shape shape;
    Finish finish;
    ModelRole role;
    float width;  // across the weapon (x)
    float y, z, height, length;
    int first, count;  // a prism's points in kOutline
};

using S = Shape;
using F = Finish;
using R = ModelRole;
#include "render/WeaponShapes.inc"

constexpr int kBands = 8;
constexpr float kRepeatsAMetre = 4.0f;  // the texture's width covers 25 cm along a part

// A triangle wound so that it faces along `normal`, whichever order its corners came in.
void AddTriangle(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal)
{
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0.0f) std::swap(b, c);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 n{normal.x, normal.y, normal.z};
    for (const glm::vec3& p : {a, b, c}) m.vertices.push_back({{p.x, p.y, p.z}, n, {0.0f, 0.0f}});
    for (std::uint32_t i = 0; i < 3; ++i) m.indices.push_back(base + i);
}

using Outline = std::vector<glm::vec2>;  // (z, y)

float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Ear clipping: the side views' outlines are simple polygons, some of them hollow-backed
// (a stock's wrist), none with holes.
std::vector<std::array<int, 3>> Triangulate(const Outline& points)
{
    std::vector<int> left(points.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) area += Cross2(points[i], points[(i + 1) % points.size()]);
    const float turn = area >= 0.0f ? 1.0f : -1.0f;
    std::vector<std::array<int, 3>> out;
    while (left.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < left.size() && !cut; ++i) {
            const int ia = left[(i + left.size() - 1) % left.size()];
            const int ib = left[i];
            const int ic = left[(i + 1) % left.size()];
            const glm::vec2 a = points[static_cast<std::size_t>(ia)], b = points[static_cast<std::size_t>(ib)],
                            c = points[static_cast<std::size_t>(ic)];
            if (Cross2(b - a, c - b) * turn <= 0.0f) continue;  // a reflex corner is no ear
            bool inside = false;
            for (int j : left) {
                if (j == ia || j == ib || j == ic) continue;
                const glm::vec2 p = points[static_cast<std::size_t>(j)];
                if (Cross2(b - a, p - a) * turn > 0.0f && Cross2(c - b, p - b) * turn > 0.0f &&
                    Cross2(a - c, p - c) * turn > 0.0f) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) break;  // a degenerate rest: nothing more to cut
    }
    if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
    return out;
}

Mesh Prism(const Outline& points, float width)
{
    Mesh m;
    const float h = width * 0.5f;
    auto at = [](glm::vec2 p, float x) { return glm::vec3(x, p.y, p.x); };
    for (const auto& t : Triangulate(points)) {
        const glm::vec2 a = points[static_cast<std::size_t>(t[0])], b = points[static_cast<std::size_t>(t[1])],
                        c = points[static_cast<std::size_t>(t[2])];
        AddTriangle(m, at(a, h), at(b, h), at(c, h), {1.0f, 0.0f, 0.0f});
        AddTriangle(m, at(a, -h), at(b, -h), at(c, -h), {-1.0f, 0.0f, 0.0f});
    }
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) area += Cross2(points[i], points[(i + 1) % points.size()]);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
        const glm::vec2 d = b - a;
        if (glm::length(d) < 1e-6f) continue;
        // Outward of an edge, on the side away from the outline's inside.
        glm::vec2 out = glm::normalize(glm::vec2(d.y, -d.x)) * (area >= 0.0f ? 1.0f : -1.0f);
        const glm::vec3 n(0.0f, out.y, out.x);
        AddTriangle(m, at(a, -h), at(b, -h), at(b, h), n);
        AddTriangle(m, at(a, -h), at(b, h), at(a, h), n);
    }
    return m;
}

Mesh Solid(const ShapePart& p)
{
    static const Mesh kBox = BoxMesh();
    static const Mesh kRod = CylinderMesh(12);
    Mesh m;
    const glm::mat4 centre = glm::translate(glm::mat4(1.0f), {0.0f, p.y, p.z});
    switch (p.shape) {
    case Shape::Box: AppendMesh(m, kBox, glm::scale(centre, {p.width, p.height, p.length})); break;
    case Shape::Rod:  // the cylinder stands along y: laid along z
        AppendMesh(
            m, kRod,
            glm::scale(glm::rotate(centre, glm::radians(90.0f), {1.0f, 0.0f, 0.0f}), {p.height, p.length, p.height}));
        break;
    case Shape::Knob:  // laid along x
        AppendMesh(
            m, kRod,
            glm::scale(glm::rotate(centre, glm::radians(90.0f), {0.0f, 0.0f, 1.0f}), {p.height, p.width, p.height}));
        break;
    case Shape::Prism: {
        Outline points;
        for (int i = 0; i < p.count; ++i) {
            const auto k = static_cast<std::size_t>((p.first + i) * 2);
            points.emplace_back(kOutline[k], kOutline[k + 1]);
        }
        m = Prism(points, p.width);
        break;
    }
    }
    return m;
}

// Lays the part's finish on it: along the part the texture repeats; across each face
// it spans its band once, edge to edge, so every part shows worn edges where its faces
// meet and the faces of a box read as bevelled.
void Paint(Mesh& m, Finish finish)
{
    const Bounds b = MeshBounds(m);
    const Vec3 size = b.max - b.min;
    auto across = [](float v, float lo, float extent) { return extent > 1e-6f ? (v - lo) / extent : 0.5f; };
    const float band = static_cast<float>(finish);
    for (MeshVertex& v : m.vertices) {
        const Vec3 n{std::abs(v.normal.x), std::abs(v.normal.y), std::abs(v.normal.z)};
        float u = 0.0f;
        float t = 0.0f;
        if (n.z > n.x && n.z > n.y) {  // an end: across x, up y
            u = v.position.x * kRepeatsAMetre;
            t = across(v.position.y, b.min.y, size.y);
        } else if (n.y > n.x) {  // top or bottom
            u = v.position.z * kRepeatsAMetre;
            t = across(v.position.x, b.min.x, size.x);
        } else {  // a side
            u = v.position.z * kRepeatsAMetre;
            t = across(v.position.y, b.min.y, size.y);
        }
        v.uv = {u, (band + 0.06f + t * 0.88f) / static_cast<float>(kBands)};
    }
}

Model BuildWeapon(int weapon)
{
    // One mesh a role: the fixed body is one draw, the loose part and a shell one each.
    std::array<Mesh, 3> byRole;
    for (const ShapePart& p : kShapes) {
        if (p.weapon != weapon) continue;
        Mesh solid = Solid(p);
        Paint(solid, p.finish);
        AppendMesh(byRole[static_cast<std::size_t>(p.role)], solid, glm::mat4(1.0f));
    }
    Model model;
    for (std::size_t r = 0; r < byRole.size(); ++r)
        if (!byRole[r].indices.empty())
            model.push_back({std::make_shared<const Mesh>(std::move(byRole[r])),
                             {1.0f, 1.0f, 1.0f, 1.0f},
                             static_cast<ModelRole>(r),
                             kWeaponTexture});
    return model;
}

}  // namespace

const Model& WeaponModel(int weapon)
{
    static const std::vector<Model> kModels = [] {
        std::vector<Model> models;
        for (int n = 1; n <= kGunCount; ++n) models.push_back(BuildWeapon(n));
        return models;
    }();
    static const Model kNone;
    return weapon >= 1 && weapon <= kGunCount ? kModels[static_cast<std::size_t>(weapon - 1)] : kNone;
}

const Model& NamedModel(std::string_view name)
{
    static const Model kNone;
    constexpr std::string_view kPrefix = "Weapon";
    if (!name.starts_with(kPrefix)) return kNone;
    const std::string digits(name.substr(kPrefix.size()));
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return kNone;
    return WeaponModel(std::atoi(digits.c_str()));
}

}  // namespace sl
