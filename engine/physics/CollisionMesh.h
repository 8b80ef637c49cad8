#pragma once
// The geometry a MeshCollider is made of: positions and triangle indices (three a triangle), in the
// collider object's own space. Made from a render mesh by whoever owns one (MeshCollider::SetMesh).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct CollisionMesh {
    std::vector<vec3> vertices;
    std::vector<std::uint32_t> triangles;
};

}  // namespace eng
