#pragma once
// A rectangle by its lower-left corner and size: sprite areas in texture pixels, camera viewports in
// fractions of the screen.
#include "engine/core/Math.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    vec2 min() const { return {x, y}; }
    vec2 max() const { return {x + width, y + height}; }
    vec2 size() const { return {width, height}; }
    bool Contains(vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
