#include "engine/ui/UiSpriteFrame.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {
// The texels of [x0, x1) x [y0, y1), past the picture's edge as its wrap mode samples them, all of one
// opaque colour: that colour, else 0. A mip chain would mix in texels from outside when minified.
std::uint32_t SolidColor(const Texture2D& t, int x0, int y0, int x1, int y1) {
    if (t.format() != TextureFormat::RGBA32 || t.hasMipChain() || x1 <= x0 || y1 <= y0) return 0;
    const int w = t.width(), h = t.height();
    if (w <= 0 || h <= 0) return 0;
    const bool repeat = t.wrapMode() == TextureWrapMode::Repeat;
    auto wrap = [repeat](int i, int n) { return repeat ? ((i % n) + n) % n : std::clamp(i, 0, n - 1); };
    const std::uint8_t* px = t.rawData().data();
    auto at = [&](int x, int y) {
        std::uint32_t c;
        std::memcpy(&c, px + (static_cast<std::size_t>(wrap(y, h)) * w + wrap(x, w)) * 4, 4);
        return c;
    };
    const std::uint32_t first = at(x0, y0);
    if (first >> 24 != 255u) return 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (at(x, y) != first) return 0;
    return first;
}
}  // namespace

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
    const int cx0 = x0 + static_cast<int>(b.x) - 1, cy0 = y0 + static_cast<int>(b.y) - 1;
    const int cx1 = x1 - static_cast<int>(b.z) + 1, cy1 = y1 - static_cast<int>(b.w) + 1;
    f.opaqueCenter = f.opaque || t.IsOpaque(cx0, cy0, cx1, cy1);
    if (f.opaque) f.solidColor = SolidColor(t, x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    f.solidCenterColor = f.solidColor != 0 ? f.solidColor
                         : f.opaqueCenter  ? SolidColor(t, cx0, cy0, cx1, cy1)
                                           : 0;
    return f;
}

}  // namespace eng
