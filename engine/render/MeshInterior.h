#pragma once
// Whether a box lies wholly inside a closed mesh: the renderer's proof that a renderer inside an
// opaque shell (an engine inside a car's body) cannot show to an eye outside that shell.
#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace eng {

struct MeshInterior {
    // True when the triangles close surfaces exactly: every edge, between corners at bitwise equal
    // positions, is met as often in one direction as in the other. Such surfaces rasterize without a
    // crack, and every path from outside them to a point they enclose crosses one of their triangles.
    static bool ClosedExactly(const std::vector<vec3>& positions, const std::vector<std::uint32_t>& indices);

    // True when `box` (in the mesh's space) meets none of the triangles and its centre is enclosed
    // (a winding number other than zero). The triangles must close surfaces exactly (above): then
    // the whole box is enclosed. False whenever the answer is in doubt.
    static bool Encloses(const std::vector<vec3>& positions, const std::vector<std::uint32_t>& indices,
                         const Bounds& box);
};

}  // namespace eng
