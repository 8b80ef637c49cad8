/*
 * Computes the overlap of two rectangles from their corners.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace eng {

UiRect UiRect::Intersect(const UiRect& o) const {
    vec2 lo = glm::max(min(), o.min());
    // Raising hi to at least lo stops a gap from giving a negative size.
    vec2 hi = glm::max(lo, glm::min(max(), o.max()));
    return MinMax(lo, hi);
}

}  // namespace eng
