#pragma once
// Plain triangle-mesh data as our generators make it: positions, normals, uvs, vertex colours and
// indices. A triangle (a, b, c) faces the side that cross(b - a, c - a) points to; our generators keep
// every triangle facing outward, and normals point outward too. It becomes an engine mesh at load.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/core/Math.h"

namespace content {

struct MeshData {
    std::vector<eng::vec3> positions;
    std::vector<eng::vec3> normals;
    std::vector<eng::vec2> uvs;
    std::vector<eng::vec4> colors;
    std::vector<std::uint32_t> indices;

    std::uint32_t AddVertex(const eng::vec3& p, const eng::vec3& n, const eng::vec2& uv, const eng::vec4& c);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Appends another mesh moved by `transform` (normals follow its rotation).
    void Append(const MeshData& other, const eng::mat4& transform = eng::mat4(1));
    void Append(const MeshData& other, const eng::vec3& offset) {
        Append(other, glm::translate(eng::mat4(1), offset));
    }
    void Recolor(const eng::vec4& c);
    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    eng::vec3 boundsMin() const;
    eng::vec3 boundsMax() const;
};

// A mesh with the material it is drawn with; meshes are shared between cars and previews.
struct ShapedMesh {
    std::shared_ptr<const MeshData> mesh;
    std::string material;  // "CarPaint", "Glass", "Rubber", "Metal", "Trim", "Light", ...
};

}  // namespace content
