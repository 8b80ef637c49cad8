/*
 * Builds meshes as grids of vertices joined by two triangles a cell. Cylinder is a ready outline
 * for Lathe, and Tube turns a path into rings for Loft to skin. Lathe and Loft first write
 * placeholder normals, which SmoothNormals replaces once the triangles exist; Loft adds its flat
 * caps after that, so their edges stay sharp. RoundedBox works out its normals directly.
 */
#include "content/geometry/Shapes.h"

#include <algorithm>
#include <cmath>

namespace content::shapes {

namespace {
constexpr float PI = 3.14159265f;

// Crosses `d`, a unit vector, with Y, or with X once `d` lies close to Y, because the cross
// product of near-parallel vectors is too short to normalize well.
vec3 AnyPerpendicular(const vec3& d) {
    vec3 a = std::abs(d.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, a));
}
}  // namespace

void SmoothNormals(MeshData& mesh) {
    std::vector<vec3> acc(mesh.positions.size(), vec3(0));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // Left unnormalized, the cross product is as long as twice the triangle's area, so large
        // faces pull a shared normal harder than slivers.
        vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        acc[a] += n;
        acc[b] += n;
        acc[c] += n;
    }
    // Vertices touched only by zero-area triangles, or by none, have no sum to normalize and get
    // an upward normal instead of NaN.
    for (std::size_t i = 0; i < acc.size(); ++i)
        mesh.normals[i] = glm::length(acc[i]) > 1e-12f ? glm::normalize(acc[i]) : vec3(0, 1, 0);
}

MeshData RoundedBox(const vec3& size, float radius, const vec4& color, int segments) {
    MeshData m;
    vec3 h = size * 0.5f;
    // A radius above half the shortest side would make `inner` negative and turn the clamp range
    // below inside out.
    radius = std::min({radius, h.x, h.y, h.z});
    vec3 inner = h - vec3(radius);
    // Cells along each face edge: the default 3 segments give 7, so a face has 8 x 8 = 64 vertices
    // and 98 triangles.
    int n = std::max(2, segments * 2 + 1);
    // Each face of a subdivided cube, its points pushed out onto the rounded surface.
    const vec3 axes[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                             {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                             {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (auto& face : axes) {
        auto base = static_cast<std::uint32_t>(m.positions.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                float u = static_cast<float>(i) / n * 2 - 1, v = static_cast<float>(j) / n * 2 - 1;
                vec3 p = (face[0] + face[1] * u + face[2] * v) * h;
                // `core` is the nearest point of the box shrunk by the radius, and the surface
                // lies one radius away from it. Over the flat part only the face axis differs,
                // which gives the face normal; near edges and corners two or three axes do, which
                // rounds them. Points on a shared edge come out the same from both faces, so no
                // crack opens.
                vec3 core = glm::clamp(p, -inner, inner);
                vec3 d = p - core;
                // With radius 0 the point and its core coincide, so the face's own axis serves as
                // the normal.
                vec3 normal = glm::length(d) > 1e-6f ? glm::normalize(d) : face[0];
                m.AddVertex(core + normal * radius, normal, {u * 0.5f + 0.5f, v * 0.5f + 0.5f}, color);
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                auto a = base + j * (n + 1) + i;
                m.AddTriangle(a, a + 1, a + n + 2);
                m.AddTriangle(a, a + n + 2, a + n + 1);
            }
    }
    return m;
}

// Turns the outline into `segments` + 1 columns, the last repeating the first so that u can reach
// 1. The outline needs at least two points, as v divides by `rows` - 1, and has to run towards +X
// for the triangles to face outward.
MeshData Lathe(const std::vector<vec2>& outline, const vec4& color, int segments) {
    MeshData m;
    int rows = static_cast<int>(outline.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * PI * s / segments;
        float c = std::cos(a), sn = std::sin(a);
        for (int r = 0; r < rows; ++r) {
            vec2 o = outline[r];
            m.AddVertex({o.x, o.y * c, o.y * sn}, {0, c, sn},
                        {static_cast<float>(s) / segments, static_cast<float>(r) / (rows - 1)}, color);
        }
    }
    for (int s = 0; s < segments; ++s)
        for (int r = 0; r + 1 < rows; ++r) {
            auto a = static_cast<std::uint32_t>(s * rows + r), b = a + rows;
            m.AddTriangle(a, b, b + 1);
            m.AddTriangle(a, b + 1, a + 1);
        }
    SmoothNormals(m);
    return m;
}

MeshData Cylinder(float radius, float length, const vec4& color, int segments) {
    float h = length * 0.5f;
    float e = std::min(radius, h) * 0.15f;  // a small bevel so that edges catch the light
    // Both ends of the outline touch the axis, which closes the discs. For radius 0.3 and length
    // 0.2, h is 0.1 and the bevel 0.1 x 0.15 = 0.015.
    return Lathe({{-h, 0}, {-h, radius - e}, {-h + e, radius}, {h - e, radius}, {h, radius - e}, {h, 0}},
                 color, segments);
}

// Skins neighbouring rings, all as long as the first; fewer than two rings give an empty mesh.
// Triangles face outward when the rings run counter-clockwise about the direction they advance in,
// as those of Tube do. Capped rings need at least four points, since the cap normal uses points 0,
// 1 and count / 2.
MeshData Loft(const std::vector<std::vector<vec3>>& rings, const vec4& color, bool capEnds) {
    MeshData m;
    if (rings.size() < 2) return m;
    int count = static_cast<int>(rings[0].size());
    for (std::size_t r = 0; r < rings.size(); ++r)
        for (int i = 0; i <= count; ++i)
            m.AddVertex(rings[r][i % count], {0, 1, 0},
                        {static_cast<float>(i) / count, static_cast<float>(r) / (rings.size() - 1)}, color);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int i = 0; i < count; ++i) {
            auto a = static_cast<std::uint32_t>(r * (count + 1) + i), b = a + count + 1;
            m.AddTriangle(a, a + 1, b + 1);
            m.AddTriangle(a, b + 1, b);
        }
    SmoothNormals(m);
    // The seam column duplicates the first; give both the same normal.
    for (std::size_t r = 0; r < rings.size(); ++r) {
        auto first = r * (count + 1), last = first + count;
        vec3 n = glm::normalize(m.normals[first] + m.normals[last]);
        m.normals[first] = m.normals[last] = n;
    }
    if (capEnds) {
        for (int end = 0; end < 2; ++end) {
            const auto& ring = end == 0 ? rings.front() : rings.back();
            vec3 centre(0);
            for (auto& p : ring) centre += p;
            centre /= static_cast<float>(count);
            vec3 n = glm::normalize(glm::cross(ring[1] - ring[0], ring[count / 2] - ring[0]));
            vec3 along =
                (end == 0 ? rings[0][0] - rings[1][0] : rings.back()[0] - rings[rings.size() - 2][0]);
            // The ring's winding decides the sign of the cross product, so the normal is turned to
            // point away from the neighbouring ring.
            if (glm::dot(n, along) < 0) n = -n;
            auto c = m.AddVertex(centre, n, {0.5f, 0.5f}, color);
            auto base = static_cast<std::uint32_t>(m.positions.size());
            // The caps get their own copies of the ring points, as a vertex holds just one normal
            // and the sides already use theirs.
            for (auto& p : ring) m.AddVertex(p, n, {0, 0}, color);
            for (int i = 0; i < count; ++i) {
                std::uint32_t a = base + i, b = base + (i + 1) % count;
                vec3 fn = glm::cross(m.positions[a] - centre, m.positions[b] - centre);
                // Each fan triangle is wound to agree with the cap normal, so the caps face
                // outward whichever way the ring runs.
                if (glm::dot(fn, n) > 0)
                    m.AddTriangle(c, a, b);
                else
                    m.AddTriangle(c, b, a);
            }
        }
    }
    return m;
}

MeshData Tube(const std::vector<vec3>& path, float radius, const vec4& color, int segments, bool closed) {
    std::vector<std::vector<vec3>> rings;
    std::size_t n = path.size();
    vec3 prevSide(0);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour. An open path uses
        // the end point itself where a neighbour is lacking, a closed one wraps around.
        vec3 prev = i > 0 ? path[i - 1] : (closed ? path[n - 1] : path[i]);
        vec3 next = i + 1 < n ? path[i + 1] : (closed ? path[0] : path[i]);
        vec3 dir = glm::normalize(next - prev);
        // Carry the frame along the path so that rings do not twist.
        vec3 side =
            i == 0 ? AnyPerpendicular(dir) : glm::normalize(glm::cross(glm::cross(dir, prevSide), dir));
        // A path that turns straight along the previous side leaves nothing to project, and
        // normalizing zero gives NaN; the frame then starts afresh.
        if (!std::isfinite(side.x)) side = AnyPerpendicular(dir);
        prevSide = side;
        vec3 up = glm::cross(dir, side);
        std::vector<vec3> ring;
        for (int s = 0; s < segments; ++s) {
            float a = 2 * PI * s / segments;
            ring.push_back(path[i] + (side * std::cos(a) + up * std::sin(a)) * radius);
        }
        rings.push_back(std::move(ring));
    }
    // Repeating the first ring lets Loft join the end to the start, so no caps are needed.
    if (closed) rings.push_back(rings.front());
    return Loft(rings, color, !closed);
}

std::vector<vec2> Superellipse(float halfWidth, float halfHeight, float exponent, int count) {
    std::vector<vec2> out;
    for (int i = 0; i < count; ++i) {
        float a = -PI / 2 + 2 * PI * i / count;
        float c = std::cos(a), s = std::sin(a);
        // The power works on the absolute value and the sign is put back after, since a negative
        // base with a fractional exponent gives NaN. At 45 degrees exponent 2 keeps 0.707, while 4
        // gives 0.841, nearer the corner.
        float x = std::copysign(std::pow(std::abs(c), 2 / exponent), c);
        float y = std::copysign(std::pow(std::abs(s), 2 / exponent), s);
        out.push_back({x * halfWidth, y * halfHeight});
    }
    return out;
}

}  // namespace content::shapes
