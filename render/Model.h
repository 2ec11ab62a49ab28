#pragma once

#include <string_view>
#include <vector>

#include "platform/Render.h"

namespace sl {

// What a part of a model does: stays put, or moves with the model's loose part (a
// weapon's magazine, a revolver's cylinder), or shows only while the weapon is being
// loaded (a shell on its way in).
enum class ModelRole { Fixed, Loose, Shell };

// A named model of the renderer's library: meshes in the model's space, each with the
// tint of its surface; the renderer's material multiplies it. A part with a texture of
// its own carries its texture coordinates in the mesh (they follow the model, not the world).
struct ModelPart {
    MeshPtr mesh;
    Color tint;
    ModelRole role = ModelRole::Fixed;
    const char* texture = nullptr;
};
using Model = std::vector<ModelPart>;

// The weapon in hand for weapon number 1 to 12: barrel along +z, the grip at the origin,
// in metres. Any other number has no model (empty).
const Model& WeaponModel(int weapon);

// A model by library name ("Weapon7"); empty for a name the library does not hold.
const Model& NamedModel(std::string_view name);

// The finishes' texture the weapons are painted from.
inline constexpr const char* kWeaponTexture = "textures/weapon";

}  // namespace sl
