#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace sl {

class GameObject;

namespace level_look {

// Swatches of the props' texture ("textures/props", made by tools/generate_prop_atlas.py):
// 8 x 8 squares of 32 pixels, in this order, row by row from the top.
enum class Swatch {
    CarRed,
    CarBlue,
    CarWhite,
    CarSilver,
    CarGreen,
    Glass,
    Rubber,
    Chrome,
    Headlight,
    TailLight,
    BarrelRed,
    BarrelBlue,
    BarrelOlive,
    Planks,
    DarkPlanks,
    Sandbag,
    Steel,
    GreenPaint,
    Kerb,
    RoadWhite,
    RoadYellow,
    Door,
    Trim,
    ShopGlass,
    AwningRed,
    AwningGreen,
    AwningBlue,
    Sign,
    Balcony,
    ArmyCrate,
    Tarp,
    Rust,
};

// The surface every prop wears: one texture of swatches, laid on by the mesh's own
// coordinates, so a whole street of props is one draw.
const Material& PropSurface();

// A solid box of the level that shades what is near it.
struct Occluder {
    Vec3 min;
    Vec3 max;
};

// The share of the sky's light that reaches a point with normal `normal` among the
// occluders: 1 in the open, about a half at the foot of a wall, less in a corner.
float SkyOpen(std::span<const Occluder> around, Vec3 point, Vec3 normal);

// A merged mesh of the dressing and the surface it wears.
struct MeshPiece {
    Material material;
    std::shared_ptr<const Mesh> mesh;
};

// The dressing's meshes, merged by surface and by square cell of the level, so the
// dressing of a whole level is a few draws and a cell out of view is left out whole.
class LevelMeshes {
public:
    explicit LevelMeshes(float cell = 50.0f) : cell_(cell) {}

    // A unit part (platform/MeshShapes.h) in a swatch of the props' texture: scaled, turned,
    // moved into the level. Its shade is baked from the height over `ground` (the underside
    // and the foot of a prop are darker), times the occluders' where they are given.
    void Part(const Mesh& unit, Swatch swatch, Vec3 at, Quat turn, Vec3 size, float ground = 0.0f);
    // A part of the fine dressing (a front's trim, awning or balcony): in the same mesh as
    // the rest, after it, where the lowest qualities stop drawing (Mesh::fineIndices).
    void FinePart(const Mesh& unit, Swatch swatch, Vec3 at, Quat turn, Vec3 size, float ground = 0.0f);
    // The mesh of the cell around `where` that wears `material` (one of the level's own
    // surfaces, kept alive by the caller), for parts laid on by world position.
    Mesh& Surface(const Material& material, Vec3 where);
    // The occluders whose shade the parts and surfaces after this call take (kept alive by the
    // caller). They are sorted into square cells here, so a vertex looks only at those in reach.
    void ShadeFrom(std::span<const Occluder> around);
    // Shades the vertices of `mesh` from `first` on by the occluders.
    void Shade(Mesh& mesh, std::size_t first) const;

    // One child of `parent` a mesh, named `name`. The builder is empty afterwards.
    void Place(GameObject& parent, const char* name);
    // The merged meshes, one a surface and cell, in the order Place makes children of them.
    // The builder is empty afterwards.
    std::vector<MeshPiece> Take();

private:
    struct Slot {
        const Material* material;
        int x, z;
        Mesh mesh;
        std::vector<std::uint32_t> fine;  // appended to the mesh's indices when placed
    };
    Slot& At(const Material& material, Vec3 where);
    float cell_;
    std::vector<Slot> slots_;
    std::span<const Occluder> occluders_;
    // The occluders within shading reach of each cell of a square grid over the occluders,
    // each cell's in their given order, so the shade is the same as from the whole list.
    float reachMinX_ = 0.0f, reachMinZ_ = 0.0f;
    int reachColumns_ = 0, reachRows_ = 0;
    std::vector<std::vector<std::uint32_t>> reachCells_;
};

// Unit meshes for props, low-poly on purpose: a street holds hundreds of them.
const Mesh& UnitBox();
const Mesh& UnitCylinder();  // 12 sides
const Mesh& UnitPillow();    // a flattened sphere, for sandbags

}  // namespace level_look
}  // namespace sl
