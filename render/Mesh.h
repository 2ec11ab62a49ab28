#pragma once

#include <glm/mat4x4.hpp>

#include "platform/Render.h"

namespace sl {

// Unit-sized primitives centred on the origin (a box of side 1, a plane of side 1 facing
// up, a cylinder and a capsule 1 high and 1 across, a sphere 1 across).
MeshPtr PrimitiveMesh(Primitive primitive);

// Appends `part`, moved by `transform`, to `mesh`: models are built from parts.
void AppendMesh(Mesh& mesh, const Mesh& part, const glm::mat4& transform);
Mesh BoxMesh();
Mesh CylinderMesh(int sides);
Mesh SphereMesh(int rings, int sides);
Mesh CapsuleMesh(int rings, int sides);
Mesh PlaneMesh();

// The box around a mesh's vertices.
Bounds MeshBounds(const Mesh& mesh);

}  // namespace sl
