#pragma once
// An axis-aligned box by centre and half size, as meshes and renderers report their extent.
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace eng {

struct Bounds {
    vec3 center{0};
    vec3 extents{0};

    Bounds() = default;
    Bounds(const vec3& c, const vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const vec3& min, const vec3& max);

    vec3 size() const { return extents * 2.0f; }
    vec3 min() const { return center - extents; }
    vec3 max() const { return center + extents; }
    void SetMinMax(const vec3& min, const vec3& max);
    void Encapsulate(const vec3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const vec3& point) const;
    bool Intersects(const Bounds& other) const;
    // Distance along the ray to the box (0 when the origin is inside), or a negative value on a miss.
    float IntersectRay(const Ray& ray) const;
    // The box around this one after an affine transform (a renderer's world bounds from its mesh's).
    Bounds Transformed(const mat4& m) const;
};

}  // namespace eng
