/*
 * Box arithmetic on a centre and half size; the corners are derived on demand, and growing the box
 * goes through them and back by SetMinMax.
 */
#include "engine/core/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

Bounds Bounds::FromMinMax(const vec3& min, const vec3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetMinMax(const vec3& min, const vec3& max) {
    // Corners 2 and 6 on an axis give centre 4 and extent 2.
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

void Bounds::Encapsulate(const vec3& point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const vec3& p) const {
    vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    // Boxes overlap when their centres are no further apart on each axis than the summed half
    // sizes; touching counts.
    vec3 d = glm::abs(center - o.center);
    vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

float Bounds::IntersectRay(const Ray& ray) const {
    vec3 lo = min(), hi = max();
    // Starting at 0 makes an origin inside return 0 and a box behind the ray miss, since its tmax
    // is negative.
    float tmin = 0.0f;
    float tmax = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this slab would divide by almost zero; it misses unless its origin
        // lies between the planes.
        if (std::abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return -1.0f;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1.0f;
    }
    return tmin;
}

Bounds Bounds::Transformed(const mat4& m) const {
    // Arvo's method: the new half size is the absolute matrix times the old one.
    vec3 c = vec3(m * vec4(center, 1.0f));
    vec3 e{0};
    // glm indexes the column first, hence m[col][row].
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * extents[col];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace eng
