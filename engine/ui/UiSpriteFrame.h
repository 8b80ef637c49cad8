#pragma once
// The part of a sprite that UI geometry needs: which texture, where in it (0..1, origin bottom left),
// its size and 9-slice borders in pixels (left, bottom, right, top) and its pixels per unit.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/UiMesh.h"

namespace eng {

struct UiSpriteFrame {
    UiTextureRef texture;
    UiRect uv{0, 0, 1, 1};
    vec2 sizePixels{0};
    vec4 border{0};
    float pixelsPerUnit = 100;
    // Every texel under `uv` (opaque), or under the middle inside the 9-slice border (opaqueCenter),
    // is fully opaque, a texel of filtering margin included.
    bool opaque = false;
    bool opaqueCenter = false;
    // The one colour (RGBA8, packed as UiVertex::color) that every texel under `uv` (solidColor), or
    // under the middle (solidCenterColor), has when they are all alike and opaque, the same margin
    // included; 0 when they are not. Such parts are drawn as plain colour, reading no texture.
    std::uint32_t solidColor = 0;
    std::uint32_t solidCenterColor = 0;
    bool valid() const { return texture.id != nullptr; }
};

}  // namespace eng

namespace eng {
class Sprite;
// The frame of an engine sprite (its texture, rectangle, borders and pixels per unit), with its
// opacity as its pixels are now.
UiSpriteFrame UiSpriteFrameOf(const Sprite& sprite);
}  // namespace eng
