#pragma once
// A half-line in world space; cameras make them from screen points and physics casts them.
#include "engine/core/Math.h"

namespace eng {

struct Ray {
    vec3 origin{0};
    vec3 direction{0, 0, 1};  // unit length

    Ray() = default;
    Ray(const vec3& o, const vec3& d) : origin(o), direction(glm::normalize(d)) {}
    vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
