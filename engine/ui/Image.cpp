#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// A part of a sprite whose texels are all one opaque colour is the same picture as plain colour of
// that colour times the tint: the atlas's white, which the canvas renderer draws without reading a
// texture and batches with the other plain quads.
void AddSpriteQuad(UiMesh& mesh, const UiRect& rect, const UiRect& uv, vec4 color, const UiSpriteFrame& f,
                   std::uint32_t solid, bool opaqueTexels, const UiRect* clip) {
    if (solid == 0 || !CanvasRenderer::plainColour()) {
        mesh.AddQuad(rect, uv, color, f.texture, clip, opaqueTexels);
        return;
    }
    auto channel = [solid](int k) { return static_cast<float>(solid >> (8 * k) & 0xffu) / 255.0f; };
    vec4 texel(channel(0), channel(1), channel(2), channel(3));
    UiSpriteFrame white = GlyphAtlas::Shared().WhiteFrame();
    mesh.AddQuad(rect, white.uv, color * texel, white.texture, clip, true);
}
}  // namespace

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    spriteRef = std::move(sprite);
    spriteFrame = spriteRef ? UiSpriteFrameOf(*spriteRef) : UiSpriteFrame{};
    frameContentVersion = spriteRef && spriteRef->texture() ? spriteRef->texture()->contentVersion() : 0;
}

float Image::preferredSize(int axis) const {
    if (!spriteFrame.valid()) return -1;
    const auto& s = drawState();
    return spriteFrame.sizePixels[axis] * s.referencePixelsPerUnit /
           std::max(1e-3f, spriteFrame.pixelsPerUnit);
}

void Image::Populate(UiMesh& mesh) {
    auto* rt = rectTransform();
    if (rt == nullptr) return;
    // A picture drawn into after it was set (an icon rendered later) is looked at again.
    if (spriteRef && spriteRef->texture() && spriteRef->texture()->contentVersion() != frameContentVersion)
        SetSprite(spriteRef);
    UiSpriteFrame f = spriteFrame.valid() ? spriteFrame : GlyphAtlas::Shared().WhiteFrame();
    const auto& s = drawState();
    float borderScale = s.scaleFactor * s.referencePixelsPerUnit / std::max(1e-3f, f.pixelsPerUnit);
    // The drawn rectangle follows the element's scale (a press effect) through its screen rectangle.
    UiRect r = rt->screenRect();
    borderScale *= std::abs(rt->screenScale().x) / std::max(1e-6f, s.scaleFactor);
    BuildQuads(mesh, r, f, spriteFrame.valid() ? type : Type::Simple, preserveAspect, fillCenter, borderScale,
               drawnColor(), clipRect());
}

void Image::BuildQuads(UiMesh& mesh, const UiRect& rect, const UiSpriteFrame& f, Type type,
                       bool preserveAspect, bool fillCenter, float borderScale, vec4 color,
                       const UiRect* clip) {
    if (type == Type::Simple || f.border == vec4(0)) {
        UiRect r = rect;
        if (preserveAspect && f.sizePixels.x > 0 && f.sizePixels.y > 0 && rect.width > 0 && rect.height > 0) {
            float spriteAspect = f.sizePixels.x / f.sizePixels.y;
            if (rect.width / rect.height > spriteAspect) {
                float w = rect.height * spriteAspect;
                r = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
            } else {
                float h = rect.width / spriteAspect;
                r = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
            }
        }
        AddSpriteQuad(mesh, r, f.uv, color, f, f.solidColor, f.opaque, clip);
        return;
    }
    // Border widths on screen; when the rectangle is smaller than both borders, they shrink together.
    vec4 b = f.border * borderScale;
    float sx = b.x + b.z > rect.width && b.x + b.z > 0 ? rect.width / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > rect.height && b.y + b.w > 0 ? rect.height / (b.y + b.w) : 1.0f;
    b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;
    float xs[4] = {rect.xMin(), rect.xMin() + b.x, rect.xMax() - b.z, rect.xMax()};
    float ys[4] = {rect.yMin(), rect.yMin() + b.y, rect.yMax() - b.w, rect.yMax()};
    vec2 texel = f.uv.size() / glm::max(f.sizePixels, vec2(1));
    float us[4] = {f.uv.xMin(), f.uv.xMin() + f.border.x * texel.x, f.uv.xMax() - f.border.z * texel.x,
                   f.uv.xMax()};
    float vs[4] = {f.uv.yMin(), f.uv.yMin() + f.border.y * texel.y, f.uv.yMax() - f.border.w * texel.y,
                   f.uv.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            UiRect q = UiRect::MinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
            UiRect uv = UiRect::MinMax({us[col], vs[row]}, {us[col + 1], vs[row + 1]});
            bool middle = row == 1 && col == 1;
            AddSpriteQuad(mesh, q, uv, color, f, middle ? f.solidCenterColor : f.solidColor,
                          middle ? f.opaqueCenter : f.opaque, clip);
        }
}

}  // namespace eng
