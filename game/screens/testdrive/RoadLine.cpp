/*
 * Projects a point onto a closed polyline and measures the loop; in both, the modulo joins the
 * last point back to the first.
 */
#include "game/screens/testdrive/RoadLine.h"

#include <limits>

namespace Gameplay {

namespace {
eng::vec2 Ground(const eng::vec3& p) {
    return {p.x, p.z};
}
}  // namespace

RoadLine::Place RoadLine::Nearest(const eng::vec3& p) const {
    Place best;
    if (Empty()) return best;
    float bestDistance = std::numeric_limits<float>::max();
    const eng::vec2 q = Ground(p);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const eng::vec3& a = points[i];
        const eng::vec3& b = points[(i + 1) % points.size()];
        const eng::vec2 ab = Ground(b) - Ground(a);
        const float lengthSquared = glm::dot(ab, ab);
        // Points that coincide on the ground give no direction and would divide by zero.
        if (lengthSquared <= 0) continue;
        const float t = glm::clamp(glm::dot(q - Ground(a), ab) / lengthSquared, 0.0f, 1.0f);
        const float d = glm::length(q - (Ground(a) + ab * t));
        if (d >= bestDistance) continue;
        bestDistance = d;
        // With a (0,0,0), b (10,2,0) and p (4,50,3), t is 0.4 and d is 3, which gives (4,0.8,0):
        // the height comes from the road, not from p.
        best.position = a + (b - a) * t;
        best.forward = glm::normalize(eng::vec3(ab.x, 0, ab.y));
        best.segment = i;
    }
    return best;
}

// Measured in 3D, unlike Nearest; two points 10 apart give 20, there and back.
float RoadLine::Length() const {
    float length = 0;
    if (Empty()) return length;
    for (std::size_t i = 0; i < points.size(); ++i)
        length += glm::length(points[(i + 1) % points.size()] - points[i]);
    return length;
}

}  // namespace Gameplay
