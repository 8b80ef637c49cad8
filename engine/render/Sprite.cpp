/*
 * Clamps a pixel rectangle to its texture once, at construction, and converts it to texture
 * coordinates on each call. Because the rectangle is kept in pixels, the coordinates follow a
 * texture that is resized later.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace eng {

// The name is read from `texture` before the member takes it over, since the base is initialised
// first. A scale of 0 or less becomes 100, so size() never divides by zero.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, vec2 pivot, float pixelsPerUnit, vec4 border)
    : Object(texture ? texture->GetName() : std::string("Sprite")),
      tex(std::move(texture)),
      area(rect),
      pivotFraction(pivot),
      ppu(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      borderPixels(glm::max(border, vec4(0))) {
    if (tex) {
        float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // The origin goes first because the room left for the extent depends on it: x 80, width 50
        // in a 100 wide texture gives width 20.
        area.x = std::clamp(area.x, 0.0f, tw);
        area.y = std::clamp(area.y, 0.0f, th);
        area.width = std::clamp(area.width, 0.0f, tw - area.x);
        area.height = std::clamp(area.height, 0.0f, th - area.y);
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, vec2 pivot,
                                       float pixelsPerUnit, vec4 border) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    // Measured before the pointer is moved away below.
    Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f,
           texture ? static_cast<float>(texture->height()) : 0.0f};
    return Create(std::move(texture), r);
}

vec4 Sprite::uv() const {
    if (!tex) return {0, 0, 1, 1};
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    return {area.x / tw, area.y / th, area.xMax() / tw, area.yMax() / th};
}

// With a 64 x 64 texture, rect (16, 0, 32, 32) and a border of 8 all round, this gives (0.375,
// 0.125, 0.625, 0.375).
vec4 Sprite::innerUV() const {
    if (!tex) return {0, 0, 1, 1};
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    return {(area.x + borderPixels.x) / tw, (area.y + borderPixels.y) / th,
            (area.xMax() - borderPixels.z) / tw, (area.yMax() - borderPixels.w) / th};
}

}  // namespace eng
