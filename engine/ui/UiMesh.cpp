/*
 * Builds the frame's quad geometry in four parallel lists that must stay in step: quad q owns
 * vertices 4q to 4q+3, six indices and one info entry. AddQuad clips, then appends to all of them;
 * TransformVertices later moves vertices in place and refreshes their boxes. Clear empties
 * everything for the next fill.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>

namespace eng {

void UiMesh::Clear() {
    verts.clear();
    idx.clear();
    batchList.clear();
    quadInfo.clear();
}

std::uint32_t UiMesh::PackColor(vec4 c) {
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void UiMesh::TransformVertices(std::size_t firstVertex, const glm::mat3& m) {
    for (std::size_t i = firstVertex; i < verts.size(); ++i)
        verts[i].position = vec2(m * vec3(verts[i].position, 1));
    // The division finds the first quad to refresh, so firstVertex should be a multiple of 4, such
    // as the vertex count taken before the element's quads were added.
    for (std::size_t q = firstVertex / 4; q < quadInfo.size(); ++q) {
        vec2 lo = verts[q * 4].position, hi = lo;
        for (std::size_t k = 1; k < 4; ++k) {
            lo = glm::min(lo, verts[q * 4 + k].position);
            hi = glm::max(hi, verts[q * 4 + k].position);
        }
        quadInfo[q].bounds = UiRect::MinMax(lo, hi);
        quadInfo[q].axisAligned = false;
    }
}

void UiMesh::AddQuad(const UiRect& rect, const UiRect& uv, vec4 color, UiTextureRef texture,
                     const UiRect* clip, bool opaqueTexels) {
    if (color.a <= 0.0f) return;
    UiRect r = rect;
    UiRect t = uv;
    if (clip != nullptr) {
        UiRect c = r.Intersect(*clip);
        if (c.width <= 0 || c.height <= 0) return;
        // A clip starting a quarter into a quad gives u0 = 0.25, so a uv of x 0.2 and width 0.4
        // then starts at 0.3.
        if (c != r) {
            // Cut the texture rectangle in the same proportions as the quad.
            float u0 = (c.xMin() - r.xMin()) / r.width, u1 = (c.xMax() - r.xMin()) / r.width;
            float v0 = (c.yMin() - r.yMin()) / r.height, v1 = (c.yMax() - r.yMin()) / r.height;
            t = UiRect::MinMax({uv.x + uv.width * u0, uv.y + uv.height * v0},
                               {uv.x + uv.width * u1, uv.y + uv.height * v1});
            r = c;
        }
    } else if (r.width <= 0 || r.height <= 0) {
        return;
    }
    // Only the last batch is compared, which keeps drawing order: textures A, B, A make three
    // batches.
    if (batchList.empty() || !(batchList.back().texture == texture))
        batchList.push_back({texture, static_cast<std::uint32_t>(idx.size()), 0});
    auto base = static_cast<std::uint32_t>(verts.size());
    std::uint32_t col = PackColor(color);
    verts.push_back({{r.xMin(), r.yMin()}, {t.xMin(), t.yMin()}, col});
    verts.push_back({{r.xMax(), r.yMin()}, {t.xMax(), t.yMin()}, col});
    verts.push_back({{r.xMax(), r.yMax()}, {t.xMax(), t.yMax()}, col});
    verts.push_back({{r.xMin(), r.yMax()}, {t.xMin(), t.yMax()}, col});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
    batchList.back().indexCount += 6;
    // Opacity is tested on the packed byte, so an alpha of 0.999, which rounds to 255, counts as
    // opaque.
    quadInfo.push_back({r, texture, opaqueTexels && (col >> 24) == 255u, true, opaqueTexels});
}

}  // namespace eng
