#include "engine/ui/UiSpriteFrame.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace eng {

UiSpriteFrame UiSpriteFrameOf(const Sprite& sprite) {
    UiSpriteFrame f;
    if (!sprite.texture()) return f;
    f.texture = {sprite.texture().get(), UiTextureRef::Kind::Texture};
    vec4 uv = sprite.uv();
    f.uv = UiRect::MinMax({uv.x, uv.y}, {uv.z, uv.w});
    f.sizePixels = sprite.rect().size();
    f.border = sprite.border();
    f.pixelsPerUnit = sprite.pixelsPerUnit();
    const Texture2D& t = *sprite.texture();
    const Rect& r = sprite.rect();
    auto x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    auto x1 = static_cast<int>(r.x + r.width), y1 = static_cast<int>(r.y + r.height);
    // Bilinear filtering reads a texel beyond the edge of what is drawn.
    f.opaque = t.IsOpaque(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    const vec4& b = f.border;
    f.opaqueCenter = f.opaque || t.IsOpaque(x0 + static_cast<int>(b.x) - 1, y0 + static_cast<int>(b.y) - 1,
                                            x1 - static_cast<int>(b.z) + 1, y1 - static_cast<int>(b.w) + 1);
    return f;
}

}  // namespace eng
