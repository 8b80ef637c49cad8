#pragma once
// The geometry of one canvas for one frame: quads in screen pixels, in drawing order, split into
// batches wherever the texture changes. Graphics append to it. Each quad also keeps its screen box and
// whether every pixel it draws is opaque, so that the GL backend can leave out what lies under opaque
// quads and draw opaque pixels without blending.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace eng {

// What a quad samples: the glyph atlas (single channel, which also holds a white texel for plain
// colour) or a sprite's texture (RGBA). `id` is the atlas or the texture object itself.
struct UiTextureRef {
    enum class Kind : std::uint8_t { Atlas, Texture };
    const void* id = nullptr;
    Kind kind = Kind::Atlas;
    bool operator==(const UiTextureRef&) const = default;
};

struct UiVertex {
    vec2 position;
    vec2 uv;
    std::uint32_t color;  // RGBA8, red in the lowest byte
};

struct UiBatch {
    UiTextureRef texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// What the backend knows of a quad without reading its vertices.
struct UiQuadInfo {
    UiRect bounds;  // on screen
    UiTextureRef texture;
    bool opaque = false;        // every pixel it covers is drawn fully opaque
    bool axisAligned = true;    // false once turned: `bounds` is then only the box around it
    bool opaqueTexels = false;  // every texel under it is fully opaque, whatever its colour's alpha
};

class UiMesh {
public:
    void Clear();
    // Adds a quad, clipped to `clip` when given (texture coordinates follow the cut). `opaqueTexels`:
    // the texels under `uv` are all fully opaque, so the quad is opaque when `color` is.
    void AddQuad(const UiRect& rect, const UiRect& uv, vec4 color, UiTextureRef texture,
                 const UiRect* clip = nullptr, bool opaqueTexels = false);

    // Moves the vertices from `firstVertex` on through a 2D affine map (a turned element's quads).
    void TransformVertices(std::size_t firstVertex, const glm::mat3& m);

    const std::vector<UiVertex>& vertices() const { return verts; }
    const std::vector<std::uint32_t>& indices() const { return idx; }
    const std::vector<UiBatch>& batches() const { return batchList; }
    const std::vector<UiQuadInfo>& quads() const { return quadInfo; }
    std::size_t quadCount() const { return verts.size() / 4; }

    static std::uint32_t PackColor(vec4 c);
    static vec4 UnpackColor(std::uint32_t c) {
        return vec4(c & 255u, (c >> 8) & 255u, (c >> 16) & 255u, c >> 24) / 255.0f;
    }

private:
    std::vector<UiVertex> verts;
    std::vector<std::uint32_t> idx;
    std::vector<UiBatch> batchList;
    std::vector<UiQuadInfo> quadInfo;
};

}  // namespace eng
