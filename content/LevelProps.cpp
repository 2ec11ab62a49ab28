#include "content/LevelProps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "content/LevelLayout.h"
#include "kit/LayoutKeep.h"
#include "platform/GameObject.h"
#include "platform/MeshShapes.h"

namespace sl::level_look {

namespace {

constexpr float kStreets[] = {-80.0f, -40.0f, 0.0f, 40.0f, 80.0f};
constexpr float kWallLine = 100.0f;   // the inner faces of the outer walls
constexpr float kCrossing = 8.0f;     // half the width of a street, kerb to kerb
constexpr float kPavement = 2.0f;     // between a building and the street
constexpr float kKerbHeight = 0.15f;  // the pavement's top
constexpr float kKerbStone = 0.3f;
constexpr float kSkirt = 1.5f;  // how far the shade round a prop reaches over the street
constexpr float kStorey = 3.2f;
constexpr float kWindowPitch = 3.0f;

const Vec3 kUp{0.0f, 1.0f, 0.0f};

// A small hash of a few integers: which car, which colour, which front, the same every run.
std::uint32_t Pick(int a, int b = 0, int c = 0)
{
    std::uint32_t h = 2166136261u;
    for (int v : {a, b, c}) h = (h ^ static_cast<std::uint32_t>(v)) * 16777619u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

Quat Yaw(float degrees) { return Quat::AngleAxis(degrees, kUp); }

const Mesh& UnitQuad()
{
    // Facing +z, texture across x and down y.
    static const Mesh kMesh = [] {
        Mesh m;
        const Vec3 n{0.0f, 0.0f, 1.0f};
        m.vertices = {{{0.5f, -0.5f, 0.0f}, n, {1, 1}},
                      {{0.5f, 0.5f, 0.0f}, n, {1, 0}},
                      {{-0.5f, 0.5f, 0.0f}, n, {0, 0}},
                      {{-0.5f, -0.5f, 0.0f}, n, {0, 1}}};
        m.indices = {0, 1, 2, 0, 2, 3};
        return m;
    }();
    return kMesh;
}

// Appends a flat quad lying on the ground at height `y` from corners a-b-c-d going round.
void GroundQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, float shadeA, float shadeB, float shadeC, float shadeD)
{
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (auto [p, s] : {std::pair{a, shadeA}, std::pair{b, shadeB}, std::pair{c, shadeC}, std::pair{d, shadeD}})
        m.vertices.push_back({p, kUp, {p.x, p.z}, s});
    // Wound to face up whichever way round the corners came.
    if ((b - a).Cross(c - a).y > 0.0f) {
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    } else {
        for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
    }
}

// A wall quad from `a` to `b` along the ground, `low` to `high` up, facing `out`.
void WallQuad(Mesh& m, Vec3 a, Vec3 b, float low, float high, Vec3 out, float lowShade, float highShade)
{
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{a.x, low, a.z}, out, {}, lowShade});
    m.vertices.push_back({{b.x, low, b.z}, out, {}, lowShade});
    m.vertices.push_back({{b.x, high, b.z}, out, {}, highShade});
    m.vertices.push_back({{a.x, high, a.z}, out, {}, highShade});
    if ((b - a).Cross(kUp).Dot(out) > 0.0f) {
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    } else {
        for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
    }
}

float SegmentDistance(Vec3 p, Vec3 a, Vec3 b)
{
    const Vec3 ab{b.x - a.x, 0.0f, b.z - a.z};
    const Vec3 ap{p.x - a.x, 0.0f, p.z - a.z};
    const float len = ab.Dot(ab);
    const float t = len > 0.0f ? std::clamp(ap.Dot(ab) / len, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Length();
}

// Whether a footprint keeps clear of everything a mission walks to or through.
bool Clear(const LevelLayout& layout, const Footprint& f, float margin)
{
    const float reach = std::sqrt(f.half.x * f.half.x + f.half.z * f.half.z) + margin;
    for (const auto& group : layout.waypointGroups) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            const Vec3 a = group[i];
            const Vec3 b = group[(i + 1) % group.size()];
            if (SegmentDistance(f.centre, a, b) < reach) return false;
        }
    }
    for (const SpawnPlace& s : layout.spawnPoints)
        if (SegmentDistance(f.centre, s.position, s.position) < reach + 1.0f) return false;
    for (const auto& sites : layout.objectiveSites)
        for (const Vec3& s : sites)
            if (SegmentDistance(f.centre, s, s) < reach + 2.0f) return false;
    for (const auto* group : {&layout.walls, &layout.buildings, &layout.cover})
        for (const LevelBox& b : *group) {
            const Vec3 gap{std::abs(f.centre.x - b.center.x) - f.half.x - b.size.x * 0.5f, 0.0f,
                           std::abs(f.centre.z - b.center.z) - f.half.z - b.size.z * 0.5f};
            if (gap.x < 0.3f && gap.z < 0.3f) return false;
        }
    return true;
}

// --- what the props are made of ------------------------------------------------

struct Placed {
    Footprint footprint;
    float yaw = 0.0f;
    int kind = 0;  // 0 car, 1 barrels at a wall, 2 a yard's crate stack, 3 a yard's barrels
    int look = 0;
};

// A car's body, bumpers, wheels and cabin, local to the car: x across it, z to its nose.
constexpr Vec3 kCarBody{1.8f, 0.92f, 4.2f};  // from the ground up to the wings, wheels and bumpers in
constexpr Vec3 kCarCabinAt{0.0f, 1.21f, -0.25f};
constexpr Vec3 kCarCabin{1.56f, 0.58f, 2.1f};  // the glass up to the roof

void Car(LevelMeshes& m, Vec3 at, float yaw, int look)
{
    const Quat turn = Yaw(yaw);
    const Swatch paints[] = {Swatch::CarRed, Swatch::CarBlue, Swatch::CarWhite, Swatch::CarSilver, Swatch::CarGreen};
    const Swatch paint = paints[static_cast<std::size_t>(look) % 5];
    auto part = [&](const Mesh& unit, Swatch s, Vec3 local, Vec3 size, Quat extra = {}) {
        m.Part(unit, s, at + turn * local, turn * extra, size, at.y);
    };
    part(UnitBox(), paint, {0, 0.62f, 0}, {1.76f, 0.6f, 4.1f});
    part(UnitBox(), Swatch::Glass, {0, 1.17f, kCarCabinAt.z}, {kCarCabin.x, 0.52f, kCarCabin.z});
    part(UnitBox(), paint, {0, 1.46f, kCarCabinAt.z}, {1.5f, 0.07f, 1.95f});
    for (float z : {-2.08f, 2.08f}) part(UnitBox(), Swatch::Rubber, {0, 0.42f, z}, {1.8f, 0.18f, 0.14f});
    const Quat axle = Quat::AngleAxis(90.0f, {0.0f, 0.0f, 1.0f});
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.32f, 1.32f})
            part(UnitCylinder(), Swatch::Rubber, {x, 0.32f, z}, {0.64f, 0.24f, 0.64f}, axle);
    for (float x : {-0.58f, 0.58f}) {
        part(UnitQuad(), Swatch::Headlight, {x, 0.76f, 2.056f}, {0.34f, 0.13f, 1.0f});
        part(UnitQuad(), Swatch::TailLight, {x, 0.76f, -2.056f}, {0.34f, 0.13f, 1.0f}, Yaw(180.0f));
    }
}

void Barrel(LevelMeshes& m, Vec3 base, float across, float height, Swatch paint)
{
    m.Part(UnitCylinder(), paint, base + Vec3{0, height * 0.5f, 0}, {}, {across, height, across}, 0.0f);
    for (float t : {0.33f, 0.67f})
        m.Part(UnitCylinder(), Swatch::Rust, base + Vec3{0, height * t, 0}, {}, {across * 1.03f, 0.04f, across * 1.03f},
               0.0f);
}

Swatch BarrelPaint(int look)
{
    const Swatch paints[] = {Swatch::BarrelRed, Swatch::BarrelBlue, Swatch::BarrelOlive};
    return paints[static_cast<std::size_t>(look) % 3];
}

void Crate(LevelMeshes& m, Vec3 base, Vec3 size, Quat turn, Swatch wood)
{
    m.Part(UnitBox(), wood, base + Vec3{0, size.y * 0.5f, 0}, turn, size * 0.98f, 0.0f);
    // Battens up the corners.
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f})
            m.Part(UnitBox(), Swatch::DarkPlanks, base + turn * Vec3{x * size.x, size.y * 0.5f, z * size.z}, turn,
                   {0.1f, size.y, 0.1f}, 0.0f);
}

// The cover box as one of four looks, each filling the box the shots and the soldiers meet.
void CoverLook(LevelMeshes& m, const LevelBox& box, int index)
{
    const Vec3 base{box.center.x, box.center.y - box.size.y * 0.5f, box.center.z};
    const Vec3 s = box.size;
    switch (Pick(index, 7) % 4) {
    case 0: Crate(m, base, s, {}, Swatch::Planks); break;
    case 1:
        // Long army crates two by two, the top ones of other sizes.
        for (float z : {-0.25f, 0.25f})
            m.Part(UnitBox(), Swatch::ArmyCrate, base + Vec3{0, s.y * 0.25f, z * s.z}, {},
                   {s.x, s.y * 0.5f, s.z * 0.48f});
        m.Part(UnitBox(), Swatch::ArmyCrate, base + Vec3{0, s.y * 0.75f, -0.25f * s.z}, Yaw(3.0f),
               {s.x * 0.95f, s.y * 0.5f, s.z * 0.48f}, base.y);
        Crate(m, base + Vec3{0.15f, s.y * 0.5f, 0.25f * s.z}, {s.x * 0.6f, s.y * 0.46f, s.z * 0.44f}, Yaw(-8.0f),
              Swatch::Planks);
        break;
    case 2: {
        // A ring of sandbags three high round a tarpaulin heap.
        const int layers = 3;
        const float bag = s.y / static_cast<float>(layers);
        m.Part(UnitBox(), Swatch::Tarp, base + Vec3{0, s.y * 0.45f, 0}, {}, {s.x * 0.7f, s.y * 0.9f, s.z * 0.7f});
        for (int layer = 0; layer < layers; ++layer) {
            const float y = base.y + bag * (static_cast<float>(layer) + 0.5f);
            const float shift = layer % 2 ? 0.17f : 0.0f;
            for (int side = 0; side < 4; ++side) {
                const Quat turn = Yaw(90.0f * static_cast<float>(side));
                for (int k = 0; k < 3; ++k) {
                    const float along = (static_cast<float>(k) - 1.0f) * s.x * 0.3f + shift - (k == 2 ? 2 * shift : 0);
                    const Vec3 local{along, 0.0f, s.z * 0.5f - 0.19f};
                    m.Part(UnitPillow(), Swatch::Sandbag, Vec3{base.x, y, base.z} + turn * local, turn,
                           {s.x * 0.34f, bag * 1.05f, 0.4f}, base.y);
                }
            }
        }
        break;
    }
    default:
        for (float x : {-0.25f, 0.25f})
            for (float z : {-0.25f, 0.25f})
                Barrel(m, base + Vec3{x * s.x, 0, z * s.z}, s.x * 0.47f, s.y,
                       BarrelPaint(static_cast<int>(Pick(index, 3, static_cast<int>(x * 4 + z * 2)))));
        break;
    }
}

// --- where the props go ----------------------------------------------------------

std::vector<Placed> Placements(const LevelLayout& layout)
{
    std::vector<Placed> placed;
    // Nor on a prop placed before it: a car parked into another would be a solid wreck.
    auto apart = [&](const Footprint& f) {
        return std::none_of(placed.begin(), placed.end(), [&](const Placed& q) {
            return std::abs(f.centre.x - q.footprint.centre.x) < f.half.x + q.footprint.half.x + 0.3f &&
                   std::abs(f.centre.z - q.footprint.centre.z) < f.half.z + q.footprint.half.z + 0.3f;
        });
    };
    auto tryPlace = [&](Placed p, float margin) {
        if (Clear(layout, p.footprint, margin) && apart(p.footprint)) placed.push_back(p);
    };
    // Cars at the kerbs, between the crossings, away from the crates.
    int n = 0;
    for (int line = 0; line < 10; ++line)
        for (float side : {-1.0f, 1.0f})
            for (float t = -96.0f; t < 96.0f; t += 11.0f, ++n) {
                bool nearCrossing = false;
                for (float s : kStreets) nearCrossing = nearCrossing || std::abs(t - s) < kCrossing + 4.0f;
                if (nearCrossing || Pick(n, 1) % 10 < 6) continue;
                const float street = kStreets[line % 5];
                const bool alongX = line < 5;
                const Vec3 at = alongX ? Vec3{t, 0.0f, street + side * 5.0f} : Vec3{street + side * 5.0f, 0.0f, t};
                const Vec3 half = alongX ? Vec3{2.1f, 0.75f, 0.9f} : Vec3{0.9f, 0.75f, 2.1f};
                const float yaw = (alongX ? 90.0f : 0.0f) + (side > 0 ? 180.0f : 0.0f);
                tryPlace({{at, half}, yaw, 0, static_cast<int>(Pick(n, 2) % 5)}, 2.6f);
            }
    // Parked along the outer walls, nose to the wall or side on.
    for (int wall = 0; wall < 4; ++wall)
        for (float t = -90.0f; t <= 90.0f; t += 7.0f, ++n) {
            if (Pick(n, 3) % 10 < 5) continue;
            const float sign = wall % 2 ? -1.0f : 1.0f;
            const bool alongX = wall < 2;
            const Vec3 at =
                alongX ? Vec3{t, 0.0f, sign * (kWallLine - 2.6f)} : Vec3{sign * (kWallLine - 2.6f), 0.0f, t};
            const Vec3 half = alongX ? Vec3{0.9f, 0.75f, 2.1f} : Vec3{2.1f, 0.75f, 0.9f};
            const float yaw = alongX ? (sign > 0 ? 0.0f : 180.0f) : (sign > 0 ? 90.0f : 270.0f);
            tryPlace({{at, half}, yaw, 0, static_cast<int>(Pick(n, 4) % 5)}, 2.0f);
        }
    // Barrels against the walls near two corners of every block.
    int b = 0;
    for (const LevelBox& building : layout.buildings) {
        const Vec3 half = building.size * 0.5f;
        for (int corner = 0; corner < 4; ++corner, ++b) {
            if (Pick(b, 5) % 2) continue;
            const float sx = corner % 2 ? -1.0f : 1.0f;
            const float sz = corner / 2 ? -1.0f : 1.0f;
            const Vec3 at{building.center.x + sx * (half.x - 3.0f), 0.0f, building.center.z + sz * (half.z + 0.6f)};
            tryPlace({{at, {0.9f, 0.5f, 0.45f}}, 0.0f, 1, static_cast<int>(Pick(b, 6) % 3)}, 1.0f);
        }
    }
    // Fenced yards in the four corners of the square.
    for (int corner = 0; corner < 4; ++corner) {
        const float sx = corner % 2 ? -1.0f : 1.0f;
        const float sz = corner / 2 ? -1.0f : 1.0f;
        for (int k = 0; k < 5; ++k) {
            const Vec3 at{sx * (90.0f + 2.2f * static_cast<float>(k % 3)), 0.0f,
                          sz * (95.0f - 3.0f * static_cast<float>(k / 3))};
            tryPlace({{at, {0.8f, 0.8f, 0.8f}}, 0.0f, k % 2 ? 3 : 2, static_cast<int>(Pick(corner, k) % 3)}, 0.5f);
        }
    }
    return placed;
}

void BuildProp(LevelMeshes& m, const Placed& p)
{
    const Vec3 at = p.footprint.centre;
    switch (p.kind) {
    case 0: Car(m, at, p.yaw, p.look); break;
    case 1:
        Barrel(m, at + Vec3{-0.45f, 0, 0}, 0.58f, 0.88f, BarrelPaint(p.look));
        Barrel(m, at + Vec3{0.2f, 0, 0.05f}, 0.58f, 0.88f, BarrelPaint(p.look + 1));
        Crate(m, at + Vec3{0.7f, 0, -0.05f}, {0.55f, 0.55f, 0.55f}, Yaw(12.0f), Swatch::Planks);
        break;
    case 2:
        // Crates of three sizes, stacked.
        Crate(m, at, {1.5f, 1.1f, 1.5f}, Yaw(5.0f * static_cast<float>(p.look)), Swatch::ArmyCrate);
        Crate(m, at + Vec3{0.1f, 1.1f, 0.0f}, {1.0f, 0.8f, 1.0f}, Yaw(-10.0f), Swatch::Planks);
        Crate(m, at + Vec3{-0.1f, 1.9f, 0.1f}, {0.6f, 0.5f, 0.6f}, Yaw(20.0f), Swatch::DarkPlanks);
        break;
    default:
        for (int k = 0; k < 3; ++k)
            Barrel(m, at + Vec3{-0.35f + 0.7f * static_cast<float>(k % 2), 0, -0.3f + 0.6f * static_cast<float>(k / 2)},
                   0.58f, 0.88f, BarrelPaint(p.look + k));
        break;
    }
}

// A fence along a line on the ground: posts and three rails, a gap left for a gate.
void Fence(LevelMeshes& m, Vec3 from, Vec3 to, float gapAt)
{
    const Vec3 d = to - from;
    const float length = d.Length();
    const Vec3 dir = d * (1.0f / length);
    const Quat turn = Yaw(std::atan2(dir.x, dir.z) * 57.2957795f);
    const int posts = static_cast<int>(length / 2.5f);
    for (int i = 0; i <= posts; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(posts);
        if (std::abs(t - gapAt) < 1.5f) continue;
        m.Part(UnitBox(), Swatch::GreenPaint, from + dir * t + Vec3{0, 0.9f, 0}, turn, {0.08f, 1.8f, 0.08f});
        if (i == posts) break;
        const float next = length * static_cast<float>(i + 1) / static_cast<float>(posts);
        if (std::abs(next - gapAt) < 1.5f) continue;
        for (float y : {0.3f, 1.0f, 1.72f})
            m.Part(UnitBox(), Swatch::Steel, from + dir * ((t + next) * 0.5f) + Vec3{0, y, 0}, turn,
                   {0.04f, 0.05f, next - t});
    }
}

// --- building fronts ---------------------------------------------------------------

struct Face {
    Vec3 origin;  // the middle of the wall at the ground, on its surface
    Quat turn;    // x along the wall, z out of it
    float width;
    float height;
    Vec3 At(float along, float up, float out) const { return origin + turn * Vec3{along, up, out}; }
};

Face FaceOf(const LevelBox& b, int face)
{
    const float yaw = 90.0f * static_cast<float>(face);  // +z, +x, -z, -x
    const Quat turn = Yaw(yaw);
    const Vec3 out = turn * Vec3{0.0f, 0.0f, 1.0f};
    const Vec3 half = b.size * 0.5f;
    const float depth = std::abs(out.x) * half.x + std::abs(out.z) * half.z;
    const float width = face % 2 ? b.size.z : b.size.x;
    return {{b.center.x + out.x * depth, b.center.y - half.y, b.center.z + out.z * depth}, turn, width, b.size.y};
}

void ShopFront(LevelMeshes& m, const Face& f, float along, float width, int look)
{
    const Swatch awnings[] = {Swatch::AwningRed, Swatch::AwningGreen, Swatch::AwningBlue};
    m.Part(UnitQuad(), Swatch::ShopGlass, f.At(along, 1.65f, 0.04f), f.turn, {width, 2.3f, 1.0f}, f.origin.y);
    m.FinePart(UnitBox(), Swatch::Trim, f.At(along, 0.4f, 0.08f), f.turn, {width + 0.3f, 0.3f, 0.16f}, f.origin.y);
    for (float x : {-0.5f, 0.5f})
        m.FinePart(UnitBox(), Swatch::Trim, f.At(along + x * width, 1.6f, 0.06f), f.turn, {0.2f, 2.6f, 0.12f});
    // The awning leans out and down over the pavement.
    const Quat lean = f.turn * Quat::AngleAxis(18.0f, {1.0f, 0.0f, 0.0f});
    m.FinePart(UnitBox(), awnings[static_cast<std::size_t>(look) % 3], f.At(along, 3.05f, 0.62f), lean,
               {width + 0.3f, 0.06f, 1.3f});
    m.Part(UnitQuad(), Swatch::Sign, f.At(along, 3.75f, 0.05f), f.turn, {width * 0.8f, 0.6f, 1.0f});
}

void Door(LevelMeshes& m, const Face& f, float along)
{
    m.Part(UnitQuad(), Swatch::Door, f.At(along, 1.15f, 0.03f), f.turn, {1.3f, 2.3f, 1.0f}, f.origin.y);
    m.FinePart(UnitBox(), Swatch::Trim, f.At(along, 2.4f, 0.08f), f.turn, {1.7f, 0.2f, 0.16f});
    m.FinePart(UnitBox(), Swatch::Balcony, f.At(along, 2.85f, 0.45f), f.turn, {2.0f, 0.1f, 0.9f});
    m.FinePart(UnitBox(), Swatch::Trim, f.At(along, 0.22f, 0.3f), f.turn, {1.8f, 0.14f, 0.6f}, f.origin.y);
}

void Shutter(LevelMeshes& m, const Face& f, float along)
{
    m.Part(UnitQuad(), Swatch::Steel, f.At(along, 1.45f, 0.03f), f.turn, {3.6f, 2.9f, 1.0f}, f.origin.y);
    m.FinePart(UnitBox(), Swatch::Rust, f.At(along, 3.0f, 0.12f), f.turn, {3.9f, 0.3f, 0.24f});
}

void Balcony(LevelMeshes& m, const Face& f, float along, float floorY)
{
    // A slab with a solid front to waist height and a rail along its top.
    m.FinePart(UnitBox(), Swatch::Balcony, f.At(along, floorY, 0.5f), f.turn, {2.3f, 0.14f, 1.0f}, floorY - 0.5f);
    m.FinePart(UnitBox(), Swatch::Balcony, f.At(along, floorY + 0.45f, 0.97f), f.turn, {2.3f, 0.8f, 0.06f},
               floorY - 0.5f);
    m.FinePart(UnitBox(), Swatch::GreenPaint, f.At(along, floorY + 0.92f, 0.97f), f.turn, {2.34f, 0.05f, 0.08f});
}

void Fronts(LevelMeshes& m, const LevelBox& b, int index)
{
    const int storeys = static_cast<int>((b.size.y - 1.0f) / kStorey);
    for (int face = 0; face < 4; ++face) {
        const Face f = FaceOf(b, face);
        // A stone plinth at the foot and a cornice under the parapet on every face.
        m.FinePart(UnitBox(), Swatch::Trim, f.At(0, 0.35f, 0.04f), f.turn, {f.width + 0.08f, 0.7f, 0.08f}, f.origin.y);
        m.FinePart(UnitBox(), Swatch::Trim, f.At(0, f.height - 0.25f, 0.12f), f.turn, {f.width + 0.24f, 0.3f, 0.24f});
        const int style = static_cast<int>(Pick(index, face, 11) % 3);
        const float quarter = f.width * 0.25f;
        switch (style) {
        case 0:
            ShopFront(m, f, -quarter - 0.6f, quarter * 1.5f, static_cast<int>(Pick(index, face)));
            ShopFront(m, f, quarter + 0.6f, quarter * 1.5f, static_cast<int>(Pick(index, face, 1)));
            Door(m, f, 0.0f);
            break;
        case 1:
            for (float a : {-quarter * 1.3f, 0.0f, quarter * 1.3f}) Door(m, f, a);
            break;
        default:
            Shutter(m, f, -quarter);
            Door(m, f, quarter * 0.6f);
            ShopFront(m, f, quarter * 1.45f, quarter * 0.8f, static_cast<int>(Pick(index, face, 2)));
            break;
        }
        // Balconies under some of the windows of the lower floors.
        if (Pick(index, face, 5) % 3 == 0) continue;
        const int columns = static_cast<int>(f.width / kWindowPitch);
        for (int storey = 1; storey <= std::min(storeys, 2); ++storey)
            for (int c = 1; c < columns; c += 3) {
                const float along = -f.width * 0.5f + kWindowPitch * (static_cast<float>(c) + 0.5f);
                // Just under the pane, whose middle stands 0.4 m over the storey line and which is 1.6 m high.
                const float floorY = f.origin.y + kStorey * static_cast<float>(storey) + 0.4f - 0.9f;
                Balcony(m, f, along, floorY);
            }
    }
}

// --- surfaces laid on by world position --------------------------------------------

// Walls, shaded darker toward the ground, and the roof.
void BuildingWalls(Mesh& mesh, const LevelBox& b)
{
    const Vec3 lo = b.center - b.size * 0.5f;
    const Vec3 hi = b.center + b.size * 0.5f;
    const float band = std::min(1.6f, b.size.y * 0.5f);
    const Vec3 corners[] = {{hi.x, 0, hi.z}, {lo.x, 0, hi.z}, {lo.x, 0, lo.z}, {hi.x, 0, lo.z}};
    const Vec3 outs[] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = corners[i];
        const Vec3 c = corners[(i + 1) % 4];
        WallQuad(mesh, a, c, lo.y, lo.y + band, outs[i], 0.62f, 1.0f);
        WallQuad(mesh, a, c, lo.y + band, hi.y, outs[i], 1.0f, 1.0f);
    }
    GroundQuad(mesh, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, 1, 1, 1, 1);
}

// A strip of ground from `inner` corners outward by `width`, shaded as it lies.
void Strip(Mesh& mesh, Vec3 a, Vec3 b, Vec3 out, float width, float y, int pieces)
{
    for (int i = 0; i < pieces; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(pieces);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(pieces);
        const Vec3 p0 = a + (b - a) * t0;
        const Vec3 p1 = a + (b - a) * t1;
        GroundQuad(mesh, {p0.x, y, p0.z}, {p1.x, y, p1.z}, Vec3{p1.x, y, p1.z} + out * width,
                   Vec3{p0.x, y, p0.z} + out * width, 1, 1, 1, 1);
    }
}

// The pavement round a block: its top from the wall to the kerb stones, in rows that
// carry the wall's shade, then the kerb stones' tops and faces.
void Pavement(Mesh& top, Mesh& kerb, const LevelBox& b)
{
    const Vec3 lo = b.center - b.size * 0.5f;
    const Vec3 hi = b.center + b.size * 0.5f;
    const float inner = kPavement - kKerbStone;
    struct Side {
        Vec3 a, b, out;
    };
    // Each side runs past the block's corners so the four meet.
    const Side sides[] = {{{lo.x - kPavement, 0, hi.z}, {hi.x + kPavement, 0, hi.z}, {0, 0, 1}},
                          {{hi.x + kPavement, 0, lo.z}, {lo.x - kPavement, 0, lo.z}, {0, 0, -1}},
                          {{hi.x, 0, hi.z}, {hi.x, 0, lo.z}, {1, 0, 0}},
                          {{lo.x, 0, lo.z}, {lo.x, 0, hi.z}, {-1, 0, 0}}};
    for (const Side& s : sides) {
        const bool full = s.out.z != 0.0f;
        const int pieces = static_cast<int>((s.b - s.a).Length() / 4.0f);
        Strip(top, s.a, s.b, s.out, 0.6f, kKerbHeight, pieces);
        Strip(top, s.a + s.out * 0.6f, s.b + s.out * 0.6f, s.out, inner - 0.6f, kKerbHeight, pieces);
        // The kerbs of the short sides run on round the corners to meet the long ones.
        const Vec3 along = (s.b - s.a) * (1.0f / (s.b - s.a).Length());
        const Vec3 ka = full ? s.a : s.a - along * kPavement;
        const Vec3 kb = full ? s.b : s.b + along * kPavement;
        Strip(kerb, ka + s.out * inner, kb + s.out * inner, s.out, kKerbStone, kKerbHeight + 0.01f, 1);
        WallQuad(kerb, ka + s.out * kPavement, kb + s.out * kPavement, 0.0f, kKerbHeight + 0.01f, s.out, 0.9f, 1.0f);
    }
}

// A ring of street round a footprint, where its shade falls.
void Skirt(Mesh& mesh, const Footprint& f, float y)
{
    const Vec3 c = f.centre;
    const Vec3 h = f.half;
    const Vec3 in[] = {
        {c.x - h.x, y, c.z - h.z}, {c.x + h.x, y, c.z - h.z}, {c.x + h.x, y, c.z + h.z}, {c.x - h.x, y, c.z + h.z}};
    const Vec3 outs[] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        GroundQuad(mesh, in[i], in[j], in[j] + outs[j] * kSkirt, in[i] + outs[i] * kSkirt, 1, 1, 1, 1);
    }
}

void Zebras(LevelMeshes& m)
{
    for (float x : kStreets)
        for (float z : kStreets)
            for (int way = 0; way < 4; ++way) {
                const Quat turn = Yaw(90.0f * static_cast<float>(way));
                const Vec3 out = turn * Vec3{0.0f, 0.0f, 1.0f};
                const Vec3 centre = Vec3{x, 0.0f, z} + out * (kCrossing + 2.0f);
                // Only toward a street that goes on.
                if (std::abs(centre.x) > 90.0f || std::abs(centre.z) > 90.0f) continue;
                for (int k = 0; k < 6; ++k) {
                    const float across = -4.5f + 1.8f * static_cast<float>(k);
                    m.Part(UnitQuad(), Swatch::RoadWhite, centre + turn * Vec3{across, 0.015f, 0.0f},
                           turn * Quat::AngleAxis(-90.0f, {1.0f, 0.0f, 0.0f}), {0.6f, 2.6f, 1.0f}, -1.0f);
                }
            }
}

}  // namespace

std::vector<Footprint> StreetProps(const LevelLayout& layout)
{
    std::vector<Footprint> prints;
    for (const Placed& p : Placements(layout)) prints.push_back(p.footprint);
    return prints;
}

std::vector<LevelBox> ParkedCarSolids(const LevelLayout& layout)
{
    std::vector<LevelBox> solids;
    int car = 0;
    for (const Placed& p : Placements(layout)) {
        if (p.kind != 0) continue;
        // Cars stand square to the streets, so their boxes stay boxes of the level's axes.
        const Quat turn = Yaw(p.yaw);
        const bool acrossX = std::abs((turn * Vec3{0.0f, 0.0f, 1.0f}).x) > 0.5f;
        auto square = [acrossX](Vec3 size) { return acrossX ? Vec3{size.z, size.y, size.x} : size; };
        const Vec3 at = p.footprint.centre;
        const std::string name = "Car" + std::to_string(++car);
        solids.push_back({name + "Body", at + Vec3{0.0f, kCarBody.y * 0.5f, 0.0f}, square(kCarBody)});
        solids.push_back({name + "Cabin", at + turn * kCarCabinAt, square(kCarCabin)});
    }
    return solids;
}

namespace {

StreetDressing BuildDressing(const LevelLayout& layout, const StreetSurfaces& surfaces)
{
    const std::vector<Placed> props = Placements(layout);
    // What shades the street: the blocks, the walls, the cover and the props.
    std::vector<Occluder> occluders;
    for (const auto* group : {&layout.walls, &layout.buildings, &layout.cover})
        for (const LevelBox& b : *group) occluders.push_back({b.center - b.size * 0.5f, b.center + b.size * 0.5f});
    for (const Placed& p : props)
        occluders.push_back(
            {p.footprint.centre - Vec3{p.footprint.half.x, 0, p.footprint.half.z},
             p.footprint.centre + Vec3{p.footprint.half.x, p.footprint.half.y * 2.0f, p.footprint.half.z}});

    LevelMeshes solid;  // casts shadows
    solid.ShadeFrom(occluders);
    int index = 0;
    for (const LevelBox& cover : layout.cover) CoverLook(solid, cover, index++);
    for (const Placed& p : props) BuildProp(solid, p);
    for (int corner = 0; corner < 4; ++corner) {
        const float sx = corner % 2 ? -1.0f : 1.0f;
        const float sz = corner / 2 ? -1.0f : 1.0f;
        Fence(solid, {sx * 87.5f, 0, sz * 99.5f}, {sx * 87.5f, 0, sz * 87.5f}, 6.0f);
        Fence(solid, {sx * 87.5f, 0, sz * 87.5f}, {sx * 99.5f, 0, sz * 87.5f}, 100.0f);
    }
    index = 0;
    for (const LevelBox& b : layout.buildings) Fronts(solid, b, index++);

    LevelMeshes flat;  // lies on the ground: casts nothing
    flat.ShadeFrom(occluders);
    Zebras(flat);
    index = 0;
    for (const LevelBox& b : layout.buildings) {
        const Material& wall = index++ % 3 == 1 ? surfaces.concrete : surfaces.brick;
        Mesh& walls = solid.Surface(wall, b.center);
        const std::size_t first = walls.vertices.size();
        BuildingWalls(walls, b);
        solid.Shade(walls, first);
        Mesh& top = flat.Surface(surfaces.pavement, b.center);
        Mesh& kerb = flat.Surface(surfaces.kerb, b.center);
        const std::size_t topFirst = top.vertices.size();
        Pavement(top, kerb, b);
        flat.Shade(top, topFirst);
    }
    // The street's shade round the cover, the props and along the outer walls.
    for (const LevelBox& c : layout.cover) {
        Mesh& street = flat.Surface(surfaces.asphalt, c.center);
        const std::size_t first = street.vertices.size();
        Skirt(street, {c.center, c.size * 0.5f}, 0.02f);
        flat.Shade(street, first);
    }
    for (const Placed& p : props) {
        Mesh& street = flat.Surface(surfaces.asphalt, p.footprint.centre);
        const std::size_t first = street.vertices.size();
        Skirt(street, p.footprint, 0.02f);
        flat.Shade(street, first);
    }
    for (const LevelBox& w : layout.walls) {
        const Vec3 lo = w.center - w.size * 0.5f;
        const Vec3 hi = w.center + w.size * 0.5f;
        const bool alongX = w.size.x > w.size.z;
        const float face = alongX ? (w.center.z > 0 ? lo.z : hi.z) : (w.center.x > 0 ? lo.x : hi.x);
        const Vec3 out = alongX ? Vec3{0, 0, w.center.z > 0 ? -1.0f : 1.0f} : Vec3{w.center.x > 0 ? -1.0f : 1.0f, 0, 0};
        const Vec3 a = alongX ? Vec3{-kWallLine, 0, face} : Vec3{face, 0, -kWallLine};
        const Vec3 b = alongX ? Vec3{kWallLine, 0, face} : Vec3{face, 0, kWallLine};
        for (int k = 0; k < 8; ++k) {
            const Vec3 p0 = a + (b - a) * (static_cast<float>(k) / 8.0f);
            const Vec3 p1 = a + (b - a) * (static_cast<float>(k + 1) / 8.0f);
            Mesh& street = flat.Surface(surfaces.asphalt, (p0 + p1) * 0.5f);
            const std::size_t first = street.vertices.size();
            Strip(street, p0, p1, out, 2.5f, 0.02f, 6);
            flat.Shade(street, first);
        }
    }
    return {solid.Take(), flat.Take()};
}

// What a kept dressing was made from: every number and name of the layout, and the surfaces by address.
std::string DressingKey(const LevelLayout& layout, const StreetSurfaces& surfaces)
{
    std::string key;
    auto put = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    auto putBox = [&](const LevelBox& b) {
        key += b.name;
        key += '\0';
        put(b.center);
        put(b.size);
    };
    putBox(layout.ground);
    for (const auto* group : {&layout.walls, &layout.buildings, &layout.cover}) {
        put(group->size());
        for (const LevelBox& b : *group) putBox(b);
    }
    put(layout.spawnPoints.size());
    for (const SpawnPlace& p : layout.spawnPoints) {
        put(p.position);
        put(p.yaw);
    }
    for (const auto* lists : {&layout.waypointGroups, &layout.objectiveSites}) {
        put(lists->size());
        for (const auto& points : *lists) {
            put(points.size());
            for (const Vec3& p : points) put(p);
        }
    }
    for (const Material* m :
         {&surfaces.asphalt, &surfaces.pavement, &surfaces.kerb, &surfaces.brick, &surfaces.concrete})
        put(m);
    return key;
}

constexpr std::string_view kDressings = "street dressing";
constexpr std::size_t kDressingsKept = 2;

}  // namespace

std::shared_ptr<const StreetDressing> KeptStreetDressing(const LevelLayout& layout, const StreetSurfaces& surfaces)
{
    return std::static_pointer_cast<const StreetDressing>(layout_keep::Find(kDressings, DressingKey(layout, surfaces)));
}

std::shared_ptr<const StreetDressing> MakeStreetDressing(const LevelLayout& layout, const StreetSurfaces& surfaces)
{
    const std::string key = DressingKey(layout, surfaces);
    if (auto kept = layout_keep::Find(kDressings, key)) return std::static_pointer_cast<const StreetDressing>(kept);
    auto made = std::make_shared<const StreetDressing>(BuildDressing(layout, surfaces));
    return std::static_pointer_cast<const StreetDressing>(layout_keep::Keep(kDressings, key, made, kDressingsKept));
}

void ForgetStreetDressings() { layout_keep::Forget(kDressings); }

void PlaceStreetDressing(const StreetDressing& dressing, GameObject& props, GameObject& ground)
{
    for (const auto& [pieces, parent, name, shadows] :
         {std::tuple{&dressing.props, &props, "Props", true}, std::tuple{&dressing.ground, &ground, "Ground", false}})
        for (const MeshPiece& piece : *pieces) {
            auto& r = parent->CreateChild(name).AddComponent<MeshRenderer>();
            r.primitive = Primitive::None;
            r.material = piece.material;
            r.mesh = piece.mesh;
            r.castShadows = shadows;
        }
}

void DressStreets(GameObject& scenery, const LevelLayout& layout, const StreetSurfaces& surfaces)
{
    const std::shared_ptr<const StreetDressing> dressing = MakeStreetDressing(layout, surfaces);
    GameObject& props = scenery.CreateChild("Props");
    PlaceStreetDressing(*dressing, props, scenery.CreateChild("GroundDressing"));
}

}  // namespace sl::level_look
