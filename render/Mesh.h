#pragma once

#include <glm/mat4x4.hpp>

#include "platform/MeshShapes.h"

namespace sl {

// Appends `part`, moved by `transform`, to `mesh`: models are built from parts.
void AppendMesh(Mesh& mesh, const Mesh& part, const glm::mat4& transform);

}  // namespace sl
