#pragma once

#include <string_view>
#include <vector>

#include "platform/Render.h"

namespace sl {

// A named model of the renderer's library: meshes in the model's space, each with the
// tint of its surface (steel, wood, polymer); the renderer's material multiplies it.
struct ModelPart {
    MeshPtr mesh;
    Color tint;
};
using Model = std::vector<ModelPart>;

// The weapon in hand for weapon number 1 to 12: barrel along +z, the grip at the origin,
// in metres. Any other number has no model (empty).
const Model& WeaponModel(int weapon);

// A model by library name ("Weapon7"); empty for a name the library does not hold.
const Model& NamedModel(std::string_view name);

}  // namespace sl
