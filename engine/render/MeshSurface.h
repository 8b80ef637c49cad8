#pragma once
// What the renderer learns once from a mesh's triangles to shade fewer pixel instructions and fewer
// triangles without changing the picture: which triangles can be lit at their vertices, and whether
// the triangles close surfaces that face outward (whose back faces are never seen from outside).
#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace eng {

struct MeshSurface {
    // The largest change of a colour channel (0 to 1, under a light of at most 1) that lighting a
    // triangle at its vertices may make, against lighting it per pixel: under half a step of 8 bits.
    static constexpr float VERTEX_LIGHT_ERROR = 0.5f / 255.0f;

    // True when the diffuse term interpolated from the triangle's vertices stays within
    // VERTEX_LIGHT_ERROR of the per-pixel one (the normal interpolated and normalised): its three
    // normals are of unit length and close in direction. Flat triangles (one normal) are exact.
    static bool LitEvenly(const vec3& n0, const vec3& n1, const vec3& n2);

    // Puts the evenly lit triangles of `indices` first, each group in its old order, and answers how
    // many indices they take. Triangles with an index outside `normals` count as not evenly lit.
    static int EvenlyLitFirst(const std::vector<vec3>& normals, std::vector<std::uint32_t>& indices);

    // True when the triangles, their corners joined where positions are equal, form closed surfaces
    // (every edge is met as often in one direction as in the other) each of which encloses a positive
    // volume on the side its faces point to, that is, every part faces outward. Given `parts`, a closed
    // surface's parts' boxes go there (in no particular order).
    static bool ClosedOutward(const std::vector<vec3>& positions, const std::vector<std::uint32_t>& indices,
                              std::vector<Bounds>* parts = nullptr);
};

}  // namespace eng
