/*
 * Grows a mesh kept as parallel arrays: one index picks a vertex's position, normal, uv and
 * colour, so code that adds vertices has to extend all four alike.
 */
#include "content/geometry/MeshData.h"

#include <limits>

namespace content {

std::uint32_t MeshData::AddVertex(const eng::vec3& p, const eng::vec3& n, const eng::vec2& uv,
                                  const eng::vec4& c) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    colors.push_back(c);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::Append(const MeshData& other, const eng::mat4& transform) {
    // Taken before the loop adds vertices: appended to a mesh of 24 vertices, the other mesh's
    // index 3 becomes 27.
    auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals at right angles to their surface under uneven scale,
    // where the plain matrix would tilt them.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(eng::vec3(transform * eng::vec4(other.positions[i], 1)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
    }
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    for (auto i : other.indices) indices.push_back(base + i);
}

void MeshData::Recolor(const eng::vec4& c) {
    for (auto& color : colors) color = c;
}

eng::vec3 MeshData::boundsMin() const {
    // Starts at the largest float so that the first point replaces it; an empty mesh gives zero,
    // not this start value.
    eng::vec3 m(std::numeric_limits<float>::max());
    for (auto& p : positions) m = glm::min(m, p);
    return positions.empty() ? eng::vec3(0) : m;
}

eng::vec3 MeshData::boundsMax() const {
    eng::vec3 m(std::numeric_limits<float>::lowest());
    for (auto& p : positions) m = glm::max(m, p);
    return positions.empty() ? eng::vec3(0) : m;
}

}  // namespace content
