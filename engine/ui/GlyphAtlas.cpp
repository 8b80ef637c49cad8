#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace eng {

// The block takes 4 × 4 texels with its gap and the result is used unchecked, so maximumSize must
// be at least 4.
GlyphAtlas::GlyphAtlas(int initialSize, int maximumSize)
    : w(initialSize), h(initialSize), maxSize(maximumSize), data(static_cast<std::size_t>(w) * h, 0) {
    // A 3×3 white block: sampling its centre stays white under linear filtering.
    auto r = Allocate(3, 3);
    white = *r;
    std::uint8_t ones[9];
    std::memset(ones, 255, sizeof ones);
    Write(white, ones, 3);
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

std::optional<GlyphAtlas::Region> GlyphAtlas::Allocate(int gw, int gh) {
    if (gw <= 0 || gh <= 0) return Region{0, 0, 0, 0};
    const int pw = gw + 1, ph = gh + 1;
    for (;;) {
        if (pw > maxSize || ph > maxSize) return std::nullopt;
        // The lowest shelf that is tall enough and not much taller (less waste), with room left.
        Shelf* best = nullptr;
        for (auto& s : shelves)
            if (s.height >= ph && s.height <= ph + ph / 3 + 2 && s.cursor + pw <= w &&
                (best == nullptr || s.height < best->height))
                best = &s;
        // A shelf's first glyph starts one texel in, as the lowest shelf starts one row up: linear
        // filtering at a glyph's edge reads the texel beside it, and at the atlas's own edge that is the
        // glyph's own edge again (the texture clamps), which would draw that side half a pixel bolder.
        if (best == nullptr && nextShelfY + ph <= h && 1 + pw <= w) {
            shelves.push_back({nextShelfY, ph, 1});
            nextShelfY += ph;
            best = &shelves.back();
        }
        if (best != nullptr) {
            Region r{best->cursor, best->y, gw, gh};
            best->cursor += pw;
            return r;
        }
        if (w >= maxSize && h >= maxSize) return std::nullopt;
        Grow();
    }
}

// Rows are copied one at a time because the row stride changes with the width. The dirty area
// becomes the whole atlas, replacing a smaller one still pending.
void GlyphAtlas::Grow() {
    int nw = std::min(w * 2, maxSize), nh = std::min(h * 2, maxSize);
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(nw) * nh, 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(&grown[static_cast<std::size_t>(y) * nw], &data[static_cast<std::size_t>(y) * w], w);
    data.swap(grown);
    w = nw;
    h = nh;
    ++growths;
    ++contentVersion;
    dirty = Region{0, 0, w, h};
}

void GlyphAtlas::MarkDirty(const Region& r) {
    if (!dirty) {
        dirty = r;
        return;
    }
    int x0 = std::min(dirty->x, r.x), y0 = std::min(dirty->y, r.y);
    // The result is one box around both areas: {0, 0, 3, 3} and {10, 5, 4, 6} become {0, 0, 14,
    // 11}, including unchanged texels between them.
    int x1 = std::max(dirty->x + dirty->width, r.x + r.width),
        y1 = std::max(dirty->y + dirty->height, r.y + r.height);
    dirty = Region{x0, y0, x1 - x0, y1 - y0};
}

void GlyphAtlas::Write(const Region& r, const std::uint8_t* rows, int pitch) {
    if (r.width <= 0 || r.height <= 0) return;
    for (int row = 0; row < r.height; ++row) {
        // The bitmap's top row goes to the region's highest row.
        const std::uint8_t* src = rows + static_cast<std::ptrdiff_t>(row) * pitch;
        // For a region at y = 10 with height 4, source row 0 lands in atlas row 13 and source row
        // 3 in row 10.
        int y = r.y + r.height - 1 - row;
        std::memcpy(&data[static_cast<std::size_t>(y) * w + r.x], src, r.width);
    }
    ++contentVersion;
    MarkDirty(r);
}

UiRect GlyphAtlas::UvOf(const Region& r) const {
    return {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h, static_cast<float>(r.width) / w,
            static_cast<float>(r.height) / h};
}

UiSpriteFrame GlyphAtlas::WhiteFrame() const {
    UiSpriteFrame f;
    f.texture = {this, UiTextureRef::Kind::Atlas};
    float cx = (white.x + 1.5f) / w, cy = (white.y + 1.5f) / h;
    f.uv = {cx, cy, 0, 0};
    f.sizePixels = {0, 0};
    f.opaque = true;  // one point in the middle of the white block
    f.opaqueCenter = true;
    return f;
}

std::optional<GlyphAtlas::Region> GlyphAtlas::TakeDirty() {
    auto d = dirty;
    dirty.reset();
    return d;
}

}  // namespace eng
