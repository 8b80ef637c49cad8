#pragma once
// Private to the renderer: asks the depth buffer as it stands whether any pixel of a box would pass
// the depth test (occlusion queries), so that a renderer hidden behind what is already drawn can be
// left out. A box whose every pixel lies behind what is drawn cannot have a visible pixel of anything
// inside it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace eng {

class GlProgram;

class OcclusionBoxes {
public:
    OcclusionBoxes();
    ~OcclusionBoxes();
    OcclusionBoxes(const OcclusionBoxes&) = delete;
    OcclusionBoxes& operator=(const OcclusionBoxes&) = delete;

    // One answer per box (world space, tested Grown): true when some pixel of it passes the depth
    // test against what is drawn so far, which this waits for. Every box is taken as seen when the
    // queries cannot be made. Leaves depth testing on (LEQUAL), depth and colour writes on, blending
    // and culling off, and no program or vertex array bound.
    std::vector<bool> Seen(const std::vector<Bounds>& boxes, const mat4& viewProjection);

    // The box as it is tested: grown so that no pixel of what lies inside escapes it.
    static Bounds Grown(const Bounds& box);

private:
    bool Prepare();
    void Release();

    std::unique_ptr<GlProgram> program;
    int viewProjection = -1, centre = -1, extents = -1;
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    std::vector<unsigned> queries;
    std::uint64_t generation = 0;
};

}  // namespace eng
