#include "engine/render/MeshInterior.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace eng {

namespace {
struct PositionKey {
    std::array<std::uint32_t, 3> bits;
    bool operator==(const PositionKey&) const = default;
};
struct PositionHash {
    std::size_t operator()(const PositionKey& k) const {
        std::uint64_t h = k.bits[0];
        h = h * 0x9E3779B97F4A7C15ull ^ k.bits[1];
        h = h * 0x9E3779B97F4A7C15ull ^ k.bits[2];
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

PositionKey KeyOf(const vec3& p) {
    // Adding zero turns -0 into +0: the same place, whatever sign its zero carries.
    return {std::bit_cast<std::uint32_t>(p.x + 0.0f), std::bit_cast<std::uint32_t>(p.y + 0.0f),
            std::bit_cast<std::uint32_t>(p.z + 0.0f)};
}

// The separating axis test of a triangle against a box centred on the origin (Akenine-Moller): the
// box's three axes, the triangle's normal and the nine cross products of their edges.
bool TriangleMeetsBox(const vec3& a, const vec3& b, const vec3& c, const vec3& half) {
    const vec3 e[3] = {b - a, c - b, a - c};
    const vec3 v[3] = {a, b, c};
    auto separates = [&](const vec3& axis) {
        const float pa = glm::dot(v[0], axis), pb = glm::dot(v[1], axis), pc = glm::dot(v[2], axis);
        const float r = half.x * std::abs(axis.x) + half.y * std::abs(axis.y) + half.z * std::abs(axis.z);
        return std::min({pa, pb, pc}) > r || std::max({pa, pb, pc}) < -r;
    };
    for (int i = 0; i < 3; ++i) {
        vec3 axis(0);
        axis[i] = 1;
        if (separates(axis)) return false;
    }
    if (separates(glm::cross(e[0], e[1]))) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            vec3 axis(0);
            axis[i] = 1;
            if (separates(glm::cross(axis, e[j]))) return false;
        }
    return true;
}

enum class Crossing { Miss, Front, Back, Doubtful };

// Where the ray from `o` along `d` meets the triangle: from its front (the side (b - a) x (c - a)
// points to), from its back, or so near an edge, a corner or its plane that the sign is in doubt.
Crossing RayCrossing(const vec3& o, const vec3& d, const vec3& a, const vec3& b, const vec3& c) {
    constexpr float EDGE = 1e-5f;
    const vec3 e1 = b - a, e2 = c - a;
    const vec3 h = glm::cross(d, e2);
    const float det = glm::dot(e1, h);
    const float scale = glm::length(e1) * glm::length(e2);
    const vec3 s = o - a;
    if (std::abs(det) <= 1e-6f * scale) {
        // Edge-on: a miss unless the ray runs in the triangle's plane.
        const vec3 n = glm::cross(e1, e2);
        if (n == vec3(0)) return Crossing::Miss;
        return std::abs(glm::dot(s, n)) <= 1e-6f * glm::length(n) * (1 + glm::length(s)) ? Crossing::Doubtful
                                                                                         : Crossing::Miss;
    }
    const float inv = 1 / det;
    const float u = glm::dot(s, h) * inv;
    const vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    const float t = glm::dot(e2, q) * inv;
    if (u < -EDGE || v < -EDGE || u + v > 1 + EDGE || t < -EDGE) return Crossing::Miss;
    if (u <= EDGE || v <= EDGE || u + v >= 1 - EDGE || t <= EDGE) return Crossing::Doubtful;
    // The ray crosses the front when it runs against the normal, det = -d . ((b - a) x (c - a)).
    return det > 0 ? Crossing::Front : Crossing::Back;
}

// The winding number of the closed surfaces about `p`, counted along a ray; none when every ray
// tried passes too near an edge or corner to count.
bool Winding(const std::vector<vec3>& positions, const std::vector<std::uint32_t>& indices, const vec3& p,
             int& winding) {
    // Directions of no particular alignment with a generator's axes.
    const vec3 directions[] = {glm::normalize(vec3(0.5773f, 0.6211f, 0.5301f)),
                               glm::normalize(vec3(-0.3139f, 0.8402f, -0.4423f)),
                               glm::normalize(vec3(0.7071f, -0.1234f, 0.6963f))};
    for (const vec3& d : directions) {
        int count = 0;
        bool doubtful = false;
        for (std::size_t i = 0; i + 2 < indices.size() && !doubtful; i += 3) {
            switch (RayCrossing(p, d, positions[indices[i]], positions[indices[i + 1]],
                                positions[indices[i + 2]])) {
                case Crossing::Front:
                    ++count;
                    break;
                case Crossing::Back:
                    --count;
                    break;
                case Crossing::Doubtful:
                    doubtful = true;
                    break;
                case Crossing::Miss:
                    break;
            }
        }
        if (!doubtful) {
            winding = count;
            return true;
        }
    }
    return false;
}
}  // namespace

bool MeshInterior::ClosedExactly(const std::vector<vec3>& positions,
                                 const std::vector<std::uint32_t>& indices) {
    if (indices.empty() || indices.size() % 3 != 0) return false;
    std::unordered_map<PositionKey, std::uint32_t, PositionHash> ids;
    ids.reserve(positions.size());
    std::vector<std::uint32_t> id(positions.size());
    for (std::size_t v = 0; v < positions.size(); ++v)
        id[v] = ids.emplace(KeyOf(positions[v]), static_cast<std::uint32_t>(ids.size())).first->second;
    std::unordered_map<std::uint64_t, int> balance;
    balance.reserve(indices.size());
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k)
            if (indices[i + k] >= positions.size()) return false;
        const std::uint32_t v[3] = {id[indices[i]], id[indices[i + 1]], id[indices[i + 2]]};
        // Two corners in one place (a lathe's pole) cover nothing, and the triangle's two other
        // edges cancel each other.
        if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) continue;
        // Three corners in a row could join an edge to two that split it at a point along it, which
        // rasterizes with cracks: not a surface this proof accepts.
        const vec3 &p0 = positions[indices[i]], &p1 = positions[indices[i + 1]],
                   &p2 = positions[indices[i + 2]];
        if (glm::cross(p1 - p0, p2 - p0) == vec3(0)) return false;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = v[k], b = v[(k + 1) % 3];
            const std::uint64_t key = (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
            balance[key] += a < b ? 1 : -1;
        }
    }
    return std::all_of(balance.begin(), balance.end(), [](const auto& e) { return e.second == 0; });
}

bool MeshInterior::Encloses(const std::vector<vec3>& positions, const std::vector<std::uint32_t>& indices,
                            const Bounds& box) {
    if (indices.size() < 12) return false;
    const vec3 lo = box.min(), hi = box.max();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const vec3 &a = positions[indices[i]], &b = positions[indices[i + 1]], &c = positions[indices[i + 2]];
        const vec3 tlo = glm::min(a, glm::min(b, c)), thi = glm::max(a, glm::max(b, c));
        if (glm::any(glm::lessThan(thi, lo)) || glm::any(glm::greaterThan(tlo, hi))) continue;
        if (TriangleMeetsBox(a - box.center, b - box.center, c - box.center, box.extents)) return false;
    }
    int winding = 0;
    return Winding(positions, indices, box.center, winding) && winding != 0;
}

}  // namespace eng
