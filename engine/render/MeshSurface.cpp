#include "engine/render/MeshSurface.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace eng {

namespace {
bool UnitLength(const vec3& n) {
    return std::abs(glm::dot(n, n) - 1.0f) < 2e-4f;
}

// Corners joined where their positions agree to within a hundred-thousandth of the mesh's size:
// generators compute a solid's shared corners once per face, and the results may differ in the last
// bits. A gap that narrow covers no pixel; a corner left apart can only make a surface look open.
struct Joined {
    std::vector<std::uint32_t> id;  // per vertex: the first vertex found at the same place
};

Joined JoinPositions(const std::vector<vec3>& positions) {
    Joined j;
    j.id.resize(positions.size());
    vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const vec3 size = hi - lo;
    const float cell = std::max(1e-5f * std::max({size.x, size.y, size.z}), 1e-7f);
    auto key = [](const glm::ivec3& c) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) * 0x9E3779B97F4A7C15ull ^
                static_cast<std::uint32_t>(c.y)) *
                   0x9E3779B97F4A7C15ull ^
               static_cast<std::uint32_t>(c.z);
    };
    std::unordered_multimap<std::uint64_t, std::uint32_t> cells;
    cells.reserve(positions.size());
    for (std::uint32_t v = 0; v < positions.size(); ++v) {
        const vec3 scaled = (positions[v] - lo) / cell;
        const glm::ivec3 c(glm::floor(scaled));
        // A point within one cell of this one lies in this cell or in a neighbour on the nearer side.
        const glm::ivec3 side(scaled.x - c.x < 0.5f ? -1 : 1, scaled.y - c.y < 0.5f ? -1 : 1,
                              scaled.z - c.z < 0.5f ? -1 : 1);
        j.id[v] = v;
        for (int n = 0; n < 8 && j.id[v] == v; ++n) {
            glm::ivec3 at = c + glm::ivec3(n & 1 ? side.x : 0, n & 2 ? side.y : 0, n & 4 ? side.z : 0);
            auto [from, to] = cells.equal_range(key(at));
            for (auto it = from; it != to; ++it) {
                vec3 d = glm::abs(positions[it->second] - positions[v]);
                if (std::max({d.x, d.y, d.z}) <= cell * 0.5f) {
                    j.id[v] = it->second;
                    break;
                }
            }
        }
        if (j.id[v] == v) cells.emplace(key(c), v);
    }
    return j;
}

std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
}
}  // namespace

bool MeshSurface::LitEvenly(const vec3& n0, const vec3& n1, const vec3& n2) {
    if (!UnitLength(n0) || !UnitLength(n1) || !UnitLength(n2)) return false;
    // The interpolated normal m has |m| >= the smallest cosine between the corners' normals, and the
    // vertex-lit diffuse term differs from the per-pixel one by |m.L| (1/|m| - 1) <= 1 - |m|.
    float cosMin = std::min({glm::dot(n0, n1), glm::dot(n0, n2), glm::dot(n1, n2)});
    return 1.0f - cosMin <= VERTEX_LIGHT_ERROR;
}

int MeshSurface::EvenlyLitFirst(const std::vector<vec3>& normals, std::vector<std::uint32_t>& indices) {
    std::vector<std::uint32_t> even, rest;
    even.reserve(indices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        bool known = a < normals.size() && b < normals.size() && c < normals.size();
        auto& into = known && LitEvenly(normals[a], normals[b], normals[c]) ? even : rest;
        into.insert(into.end(), {a, b, c});
    }
    int count = static_cast<int>(even.size());
    even.insert(even.end(), rest.begin(), rest.end());
    indices = std::move(even);
    return count;
}

bool MeshSurface::ClosedOutward(const std::vector<vec3>& positions, const std::vector<std::uint32_t>& indices,
                                std::vector<Bounds>* boxes) {
    if (indices.size() < 12 || indices.size() % 3 != 0) return false;
    for (std::uint32_t i : indices)
        if (i >= positions.size()) return false;
    Joined joined = JoinPositions(positions);
    std::unordered_map<std::uint64_t, int> edges;  // (from << 32 | to) -> times met, from to
    edges.reserve(indices.size());
    std::vector<std::uint32_t> parent(positions.size());
    std::iota(parent.begin(), parent.end(), 0u);
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        std::uint32_t v[3] = {joined.id[indices[i]], joined.id[indices[i + 1]], joined.id[indices[i + 2]]};
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // draws nothing
        for (int k = 0; k < 3; ++k) {
            std::uint32_t from = v[k], to = v[(k + 1) % 3];
            ++edges[static_cast<std::uint64_t>(from) << 32 | to];
            std::uint32_t ra = Root(parent, from), rb = Root(parent, to);
            if (ra != rb) parent[ra] = rb;
        }
    }
    if (edges.empty()) return false;
    for (const auto& [key, count] : edges) {
        auto reverse = edges.find(key << 32 | key >> 32);
        if (reverse == edges.end() || reverse->second != count) return false;
    }
    // Each connected part must enclose a volume on its faces' side: (b - a) x (c - a) points out of
    // a face, so an outward surface has a positive signed volume. A sheet drawn from both sides has
    // none and is refused.
    struct Part {
        double volume = 0;
        vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    };
    std::unordered_map<std::uint32_t, Part> parts;
    const vec3 origin = positions[indices[0]];
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        std::uint32_t a = joined.id[indices[i]], b = joined.id[indices[i + 1]], c = joined.id[indices[i + 2]];
        if (a == b || b == c || a == c) continue;
        Part& part = parts[Root(parent, a)];
        glm::dvec3 pa(positions[a] - origin), pb(positions[b] - origin), pc(positions[c] - origin);
        part.volume += glm::dot(pa, glm::cross(pb, pc)) / 6.0;
        for (const vec3& p : {positions[a], positions[b], positions[c]}) {
            part.lo = glm::min(part.lo, p);
            part.hi = glm::max(part.hi, p);
        }
    }
    for (const auto& [root, part] : parts) {
        double diagonal = glm::length(glm::dvec3(part.hi - part.lo));
        if (!(part.volume > 1e-9 * diagonal * diagonal * diagonal)) return false;
    }
    if (boxes != nullptr)
        for (const auto& [root, part] : parts) boxes->push_back(Bounds::FromMinMax(part.lo, part.hi));
    return true;
}

}  // namespace eng
