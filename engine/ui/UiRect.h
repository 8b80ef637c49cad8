#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size. UI rectangles are in
// screen pixels with the origin at the bottom left, or in a parent's local units during layout.
#include "engine/core/Math.h"

namespace eng {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    vec2 min() const { return {x, y}; }
    vec2 max() const { return {x + width, y + height}; }
    vec2 size() const { return {width, height}; }
    vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    static UiRect MinMax(vec2 lo, vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    UiRect Intersect(const UiRect& o) const;
    bool operator==(const UiRect&) const = default;
};

}  // namespace eng
