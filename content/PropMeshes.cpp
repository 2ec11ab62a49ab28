#include "content/PropMeshes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/GameObject.h"
#include "platform/MeshShapes.h"

namespace sl::level_look {

namespace {

constexpr int kSwatchColumns = 8;
constexpr float kSwatchPixels = 32.0f;
constexpr float kAtlasPixels = 256.0f;
constexpr float kInset = 4.0f;       // pixels left round each swatch, so mip levels keep to it
constexpr float kShadeReach = 2.0f;  // metres from a box at which its shade is gone
constexpr float kDarkest = 0.25f;    // a deep corner under a prop still gets some sky

float Smooth(float from, float to, float x)
{
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Vec2 InSwatch(Swatch swatch, Vec2 uv)
{
    const int index = static_cast<int>(swatch);
    const float left = static_cast<float>(index % kSwatchColumns) * kSwatchPixels + kInset;
    const float top = static_cast<float>(index / kSwatchColumns) * kSwatchPixels + kInset;
    const float span = kSwatchPixels - 2.0f * kInset;
    return {(left + std::clamp(uv.x, 0.0f, 1.0f) * span) / kAtlasPixels,
            (top + std::clamp(uv.y, 0.0f, 1.0f) * span) / kAtlasPixels};
}

// The underside and the foot of a prop get less of the sky.
float HeightShade(const MeshVertex& v, float ground)
{
    float shade = 0.55f + 0.45f * Smooth(0.0f, 0.9f, v.position.y - ground);
    if (v.normal.y < -0.5f) shade *= 0.6f;
    return shade;
}

}  // namespace

const Material& PropSurface()
{
    static const Material kSurface{{1.0f, 1.0f, 1.0f, 1.0f}, "textures/props", -1.0f, kNoGlow};
    return kSurface;
}

float SkyOpen(std::span<const Occluder> around, Vec3 p, Vec3 n)
{
    float open = 1.0f;
    for (const Occluder& o : around) {
        const Vec3 q{std::clamp(p.x, o.min.x, o.max.x), std::clamp(p.y, o.min.y, o.max.y),
                     std::clamp(p.z, o.min.z, o.max.z)};
        const Vec3 to = q - p;
        const float d = to.Length();
        // Its own box (the point lies on it) and boxes out of reach shade nothing.
        if (d < 1e-3f || d > kShadeReach) continue;
        // How far the box rises above the point's surface, and how wide it stands across.
        float rise = 0.0f;
        for (float x : {o.min.x, o.max.x})
            for (float y : {o.min.y, o.max.y})
                for (float z : {o.min.z, o.max.z}) rise = std::max(rise, (Vec3{x, y, z} - p).Dot(n));
        if (rise <= 0.0f || to.Dot(n) < -0.25f * d) continue;
        const Vec3 size = o.max - o.min;
        const float across = std::max({size.x, size.y, size.z});
        const float sky = 1.0f - d / std::sqrt(d * d + rise * rise);  // the angle the box takes
        const float width = std::clamp(across / (2.0f * d + 0.3f), 0.0f, 1.0f);
        const float fade = 1.0f - Smooth(kShadeReach * 0.5f, kShadeReach, d);
        open *= 1.0f - 0.5f * sky * width * fade;
    }
    return std::max(open, 0.3f);
}

const Mesh& UnitBox()
{
    static const Mesh kMesh = BoxMesh();
    return kMesh;
}

const Mesh& UnitCylinder()
{
    static const Mesh kMesh = CylinderMesh(12);
    return kMesh;
}

const Mesh& UnitPillow()
{
    static const Mesh kMesh = SphereMesh(3, 6);
    return kMesh;
}

LevelMeshes::Slot& LevelMeshes::At(const Material& material, Vec3 where)
{
    const int x = static_cast<int>(std::floor(where.x / cell_));
    const int z = static_cast<int>(std::floor(where.z / cell_));
    for (Slot& s : slots_)
        if (s.material == &material && s.x == x && s.z == z) return s;
    slots_.push_back({&material, x, z, {}, {}});
    return slots_.back();
}

void LevelMeshes::FinePart(const Mesh& unit, Swatch swatch, Vec3 at, Quat turn, Vec3 size, float ground)
{
    Slot& slot = At(PropSurface(), at);
    const std::size_t first = slot.mesh.indices.size();
    Part(unit, swatch, at, turn, size, ground);
    const auto from = slot.mesh.indices.begin() + static_cast<std::ptrdiff_t>(first);
    slot.fine.insert(slot.fine.end(), from, slot.mesh.indices.end());
    slot.mesh.indices.erase(from, slot.mesh.indices.end());
}

void LevelMeshes::Part(const Mesh& unit, Swatch swatch, Vec3 at, Quat turn, Vec3 size, float ground)
{
    Mesh& mesh = At(PropSurface(), at).mesh;
    const std::size_t first = mesh.vertices.size();
    AppendMesh(mesh, unit, at, turn, size);
    for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
        MeshVertex& v = mesh.vertices[i];
        v.uv = InSwatch(swatch, v.uv);
        v.occlusion = HeightShade(v, ground);
    }
    Shade(mesh, first);
}

Mesh& LevelMeshes::Surface(const Material& material, Vec3 where) { return At(material, where).mesh; }

void LevelMeshes::Shade(Mesh& mesh, std::size_t first) const
{
    if (occluders_.empty()) return;
    for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
        MeshVertex& v = mesh.vertices[i];
        // A little off the surface, so the box it stands against counts and its own does not.
        v.occlusion = std::max(kDarkest, v.occlusion * SkyOpen(occluders_, v.position + v.normal * 0.02f, v.normal));
    }
}

void LevelMeshes::Place(GameObject& parent, const char* name)
{
    for (Slot& s : slots_) {
        s.mesh.indices.insert(s.mesh.indices.end(), s.fine.begin(), s.fine.end());
        s.mesh.fineIndices = s.fine.size();
        if (s.mesh.indices.empty()) continue;
        auto& r = parent.CreateChild(name).AddComponent<MeshRenderer>();
        r.primitive = Primitive::None;
        r.material = *s.material;
        r.mesh = std::make_shared<const Mesh>(std::move(s.mesh));
    }
    slots_.clear();
}

}  // namespace sl::level_look
