#include "engine/ui/UiShadeFold.h"

#include <optional>

#include "engine/render/Texture2D.h"

namespace eng {

namespace {
// Half a step of the framebuffer's 8 bits: what rounding hides.
constexpr float HALF_STEP = 0.5f / 255.0f;

// The tint of a translucent plain colour over the whole screen; nothing for any other quad.
std::optional<ColorTint> ShadeOf(const UiVertex* v, const UiQuadInfo& q, vec2 screen, vec2 whiteUv) {
    if (q.texture.kind != UiTextureRef::Kind::Atlas || !q.axisAligned) return std::nullopt;
    if (q.bounds.xMin() > 0 || q.bounds.yMin() > 0 || q.bounds.xMax() < screen.x ||
        q.bounds.yMax() < screen.y)
        return std::nullopt;
    for (int k = 0; k < 4; ++k)
        if (v[k].color != v[0].color || v[k].uv != whiteUv) return std::nullopt;
    const std::uint32_t alpha = v[0].color >> 24;
    if (alpha == 255) return std::nullopt;
    // Blending weighs what lies under it by (255 - alpha) / 255, in the framebuffer's steps.
    const vec4 c = UiMesh::UnpackColor(v[0].color);
    return ColorTint{static_cast<float>(255 - alpha) / 255.0f, vec3(c) * c.a};
}

// What a quad's texture gives every pixel in red, green and blue, when it gives all the same.
std::optional<vec3> TexelRgb(const UiQuadInfo& q) {
    if (q.texture.kind == UiTextureRef::Kind::Atlas) return vec3(1);  // glyphs and plain colour
    if (q.texture.id == nullptr) return std::nullopt;
    return static_cast<const Texture2D*>(q.texture.id)->UniformRgb();
}

// The vertex colour that, times `texel`, draws `tint` of what it drew; false when no colour can.
// Under a black tint any texture will do: the colour is only scaled.
bool TintColor(std::uint32_t& color, std::optional<vec3> texel, const ColorTint& tint) {
    vec4 c = UiMesh::UnpackColor(color);
    if (!texel) {
        if (glm::any(glm::greaterThan(tint.offset, vec3(HALF_STEP)))) return false;
        color = UiMesh::PackColor(vec4(vec3(c) * tint.scale, c.a));
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        const float wanted = tint.scale * c[i] * (*texel)[i] + tint.offset[i];
        if ((*texel)[i] <= 0.0f) {
            if (wanted > HALF_STEP) return false;
            c[i] = 0;
            continue;
        }
        c[i] = wanted / (*texel)[i];
        if (c[i] > 1.0f + HALF_STEP) return false;
    }
    color = UiMesh::PackColor(c);
    return true;
}
}  // namespace

UiShadeFold FoldShades(std::vector<UiVertex>& vertices, const std::vector<UiQuadInfo>& quads,
                       std::vector<bool>& skip, vec2 screen, vec2 whiteUv) {
    const std::size_t n = quads.size();
    std::vector<std::size_t> shades;
    std::vector<ColorTint> tints;
    for (std::size_t i = 0; i < n; ++i)
        if (!skip[i])
            if (auto t = ShadeOf(&vertices[i * 4], quads[i], screen, whiteUv)) {
                shades.push_back(i);
                tints.push_back(*t);
            }
    if (shades.empty()) return {};

    // Back to front, each quad gets the tints of the folded shades above it. A quad that cannot take
    // its tint keeps every shade above it drawn; the shades below it may still fold.
    std::vector<bool> folding(shades.size(), true);
    std::vector<std::uint32_t> colors(n * 4);
    for (;;) {
        for (std::size_t v = 0; v < colors.size(); ++v) colors[v] = vertices[v].color;
        ColorTint tint;
        std::size_t next = shades.size();
        std::optional<std::size_t> failed;
        for (std::size_t i = n; i-- > 0;) {
            if (next > 0 && shades[next - 1] == i) {
                --next;
                if (folding[next]) {
                    tint = tint.After(tints[next]);
                    continue;
                }
            }
            if (skip[i] || tint.identity()) continue;
            const std::optional<vec3> texel = TexelRgb(quads[i]);
            bool ok = true;
            for (std::size_t k = 0; k < 4 && ok; ++k) ok = TintColor(colors[i * 4 + k], texel, tint);
            if (!ok) {
                failed = i;
                break;
            }
        }
        if (failed) {
            for (std::size_t s = 0; s < shades.size(); ++s)
                if (shades[s] > *failed) folding[s] = false;
            continue;
        }
        UiShadeFold fold;
        fold.under = tint;
        for (std::size_t s = 0; s < shades.size(); ++s)
            if (folding[s]) {
                skip[shades[s]] = true;
                ++fold.folded;
            }
        if (fold.folded > 0)
            for (std::size_t v = 0; v < colors.size(); ++v) vertices[v].color = colors[v];
        return fold;
    }
}

}  // namespace eng
