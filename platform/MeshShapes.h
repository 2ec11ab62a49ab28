#pragma once

#include "platform/Math.h"
#include "platform/Render.h"

namespace sl {

// Unit-sized primitives centred on the origin (a box of side 1, a plane of side 1 facing
// up, a cylinder and a capsule 1 high and 1 across, a sphere 1 across).
MeshPtr PrimitiveMesh(Primitive primitive);

Mesh BoxMesh();
Mesh CylinderMesh(int sides);
Mesh SphereMesh(int rings, int sides);
Mesh CapsuleMesh(int rings, int sides);
Mesh PlaneMesh();

// Appends `part`, scaled, then turned, then moved to `at`, to `mesh`: props are built from parts.
void AppendMesh(Mesh& mesh, const Mesh& part, Vec3 at, Quat rotation, Vec3 scale);

// The box around a mesh's vertices.
Bounds MeshBounds(const Mesh& mesh);

}  // namespace sl
