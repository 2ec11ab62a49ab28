/*
 * Bakes a transform into copies of one mesh's vertices and joins them to another mesh, with the
 * indices shifted to match.
 */
#include "render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace sl {

void AppendMesh(Mesh& mesh, const Mesh& part, const glm::mat4& transform)
{
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
    // needs an invertible transform.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    // Taken before the vertices grow: with 8 already there, the part's index 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const MeshVertex& v : part.vertices) {
        const glm::vec4 p = transform * glm::vec4(v.position.x, v.position.y, v.position.z, 1.0f);
        const glm::vec3 n = glm::normalize(normalMatrix * glm::vec3(v.normal.x, v.normal.y, v.normal.z));
        mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, v.uv, v.occlusion});
    }
    for (std::uint32_t i : part.indices) mesh.indices.push_back(base + i);
}

}  // namespace sl
