#include "content/PropMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

namespace {

// The share of the sky one box leaves a point: 1 when it shades nothing there.
float ShareLeft(const Occluder& o, Vec3 p, Vec3 n)
{
    const Vec3 q{std::clamp(p.x, o.min.x, o.max.x), std::clamp(p.y, o.min.y, o.max.y),
                 std::clamp(p.z, o.min.z, o.max.z)};
    const Vec3 to = q - p;
    const float d = to.Length();
    // Its own box (the point lies on it) and boxes out of reach shade nothing.
    if (d < 1e-3f || d > kShadeReach) return 1.0f;
    // How far the box rises above the point's surface, and how wide it stands across.
    float rise = 0.0f;
    for (float x : {o.min.x, o.max.x})
        for (float y : {o.min.y, o.max.y})
            for (float z : {o.min.z, o.max.z}) rise = std::max(rise, (Vec3{x, y, z} - p).Dot(n));
    if (rise <= 0.0f || to.Dot(n) < -0.25f * d) return 1.0f;
    const Vec3 size = o.max - o.min;
    const float across = std::max({size.x, size.y, size.z});
    const float sky = 1.0f - d / std::sqrt(d * d + rise * rise);  // the angle the box takes
    const float width = std::clamp(across / (2.0f * d + 0.3f), 0.0f, 1.0f);
    const float fade = 1.0f - Smooth(kShadeReach * 0.5f, kShadeReach, d);
    return 1.0f - 0.5f * sky * width * fade;
}

constexpr float kOpenFloor = 0.3f;
constexpr float kReachCell = 4.0f;  // metres a side of the cells the occluders are sorted into
// A box counts in every cell its reach touches, with a little to spare for rounding.
constexpr float kCellReach = kShadeReach + 0.05f;

}  // namespace

float SkyOpen(std::span<const Occluder> around, Vec3 p, Vec3 n)
{
    float open = 1.0f;
    for (const Occluder& o : around) open *= ShareLeft(o, p, n);
    return std::max(open, kOpenFloor);
}

void LevelMeshes::ShadeFrom(std::span<const Occluder> around)
{
    occluders_ = around;
    reachCells_.clear();
    reachColumns_ = reachRows_ = 0;
    if (around.empty()) return;
    float minX = around[0].min.x, maxX = around[0].max.x, minZ = around[0].min.z, maxZ = around[0].max.z;
    for (const Occluder& o : around) {
        minX = std::min(minX, o.min.x);
        maxX = std::max(maxX, o.max.x);
        minZ = std::min(minZ, o.min.z);
        maxZ = std::max(maxZ, o.max.z);
    }
    reachMinX_ = minX - kCellReach;
    reachMinZ_ = minZ - kCellReach;
    auto cells = [](float span) { return std::max(1, static_cast<int>(std::ceil(span / kReachCell))); };
    reachColumns_ = cells(maxX + kCellReach - reachMinX_);
    reachRows_ = cells(maxZ + kCellReach - reachMinZ_);
    reachCells_.resize(static_cast<std::size_t>(reachColumns_) * static_cast<std::size_t>(reachRows_));
    auto column = [&](float x) {
        return std::clamp(static_cast<int>(std::floor((x - reachMinX_) / kReachCell)), 0, reachColumns_ - 1);
    };
    auto row = [&](float z) {
        return std::clamp(static_cast<int>(std::floor((z - reachMinZ_) / kReachCell)), 0, reachRows_ - 1);
    };
    for (std::size_t i = 0; i < around.size(); ++i) {
        const Occluder& o = around[i];
        for (int r = row(o.min.z - kCellReach); r <= row(o.max.z + kCellReach); ++r)
            for (int c = column(o.min.x - kCellReach); c <= column(o.max.x + kCellReach); ++c)
                reachCells_[static_cast<std::size_t>(r * reachColumns_ + c)].push_back(static_cast<std::uint32_t>(i));
    }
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
        const Vec3 p = v.position + v.normal * 0.02f;
        // Out of every box's reach: the open sky. Inside, only the boxes listed for the cell
        // can reach the point, and they are taken in the same order as the whole list.
        float open = 1.0f;
        const float cx = std::floor((p.x - reachMinX_) / kReachCell);
        const float cz = std::floor((p.z - reachMinZ_) / kReachCell);
        if (cx >= 0.0f && cz >= 0.0f && cx < static_cast<float>(reachColumns_) && cz < static_cast<float>(reachRows_)) {
            const auto cell = static_cast<std::size_t>(static_cast<int>(cz) * reachColumns_ + static_cast<int>(cx));
            for (std::uint32_t k : reachCells_[cell]) open *= ShareLeft(occluders_[k], p, v.normal);
        }
        v.occlusion = std::max(kDarkest, v.occlusion * std::max(open, kOpenFloor));
    }
}

std::vector<MeshPiece> LevelMeshes::Take()
{
    std::vector<MeshPiece> pieces;
    for (Slot& s : slots_) {
        s.mesh.indices.insert(s.mesh.indices.end(), s.fine.begin(), s.fine.end());
        s.mesh.fineIndices = s.fine.size();
        if (s.mesh.indices.empty()) continue;
        pieces.push_back({*s.material, std::make_shared<const Mesh>(std::move(s.mesh))});
    }
    slots_.clear();
    return pieces;
}

void LevelMeshes::Place(GameObject& parent, const char* name)
{
    for (MeshPiece& piece : Take()) {
        auto& r = parent.CreateChild(name).AddComponent<MeshRenderer>();
        r.primitive = Primitive::None;
        r.material = std::move(piece.material);
        r.mesh = std::move(piece.mesh);
    }
}

}  // namespace sl::level_look
