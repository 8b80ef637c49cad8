#pragma once
// The UI's shared single-channel texture in CPU memory: rasterized glyphs of every font and size,
// packed in shelves, plus one white texel that plain-coloured quads sample. It grows (doubling) when
// full and keeps every region where it was, so cached glyph positions stay valid. The GL side uploads
// the dirty part only, and only when something was added.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ui/UiSpriteFrame.h"

namespace eng {

class GlyphAtlas {
public:
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };

    explicit GlyphAtlas(int initialSize = 512, int maximumSize = 4096);
    static GlyphAtlas& Shared();

    // Space for a w × h bitmap with an empty texel on every side, or nothing when even the largest atlas
    // is full.
    std::optional<Region> Allocate(int w, int h);
    // Copies a bitmap whose first row is its top row into the region (the atlas's row 0 is at v = 0).
    void Write(const Region& region, const std::uint8_t* topDownRows, int pitch);

    int width() const { return w; }
    int height() const { return h; }
    const std::vector<std::uint8_t>& pixels() const { return data; }
    std::uint8_t At(int x, int y) const { return data[static_cast<std::size_t>(y) * w + x]; }
    UiRect UvOf(const Region& r) const;
    UiSpriteFrame WhiteFrame() const;

    // Bumped whenever pixels change or the atlas grows.
    std::uint64_t version() const { return contentVersion; }
    // The area changed since the last call (all of it after growth), then forgets it.
    std::optional<Region> TakeDirty();
    std::uint64_t sizeVersion() const { return growths; }

private:
    struct Shelf {
        int y, height, cursor;
    };
    void Grow();
    void MarkDirty(const Region& r);

    int w, h, maxSize;
    std::vector<std::uint8_t> data;
    std::vector<Shelf> shelves;
    int nextShelfY = 1;
    Region white;
    std::optional<Region> dirty;
    std::uint64_t contentVersion = 1;
    std::uint64_t growths = 0;
};

}  // namespace eng
