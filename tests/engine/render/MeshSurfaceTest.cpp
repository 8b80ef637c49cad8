// What the renderer learns from a mesh's triangles: which are lit at their vertices without a
// visible change, and which meshes close outward surfaces whose back faces may be left out. A wrong
// "closed" answer makes faces vanish on screen; a wrong "evenly lit" one changes the light.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MeshSurface.h"

using namespace eng;

namespace {
struct Solid {
    std::vector<vec3> positions;
    std::vector<std::uint32_t> indices;
};

// An axis-aligned cube of half size `half` about `centre`, four corners of its own per face (as the
// content's generators build solids), every triangle wound so that (b - a) x (c - a) points out.
void AddCube(Solid& s, vec3 centre, float half, bool skipTop = false) {
    const vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const vec3 faces[6][3] = {{x, y, z}, {-x, z, y}, {y, z, x}, {-y, x, z}, {z, x, y}, {-z, y, x}};
    for (const auto& f : faces) {
        if (skipTop && f[0] == y) continue;
        auto base = static_cast<std::uint32_t>(s.positions.size());
        for (vec3 corner : {f[0] - f[1] - f[2], f[0] + f[1] - f[2], f[0] + f[1] + f[2], f[0] - f[1] + f[2]})
            s.positions.push_back(centre + corner * half);
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + i);
    }
}

Solid Cube(float half = 1) {
    Solid s;
    AddCube(s, vec3(0), half);
    return s;
}

void Reverse(Solid& s, std::size_t triangle) {
    std::swap(s.indices[triangle * 3 + 1], s.indices[triangle * 3 + 2]);
}
}  // namespace

TEST(MeshSurfaceTest, OnlySolidsThatCloseOutwardAreClosed) {
    struct Case {
        const char* what;
        Solid solid;
        bool closed;
    };
    std::vector<Case> cases;
    cases.push_back({"a cube", Cube(), true});
    cases.push_back({"a tiny cube", Cube(1e-3f), true});
    {
        Solid s = Cube();
        for (std::size_t t = 0; t < s.indices.size() / 3; ++t) Reverse(s, t);
        cases.push_back({"a cube turned inside out", s, false});
    }
    {
        Solid s = Cube();
        Reverse(s, 4);
        cases.push_back({"a cube with one triangle wound the wrong way", s, false});
    }
    {
        Solid s;
        AddCube(s, vec3(0), 1, true);
        cases.push_back({"a box without its lid", s, false});
    }
    {
        Solid s;
        AddCube(s, vec3(0), 1);
        AddCube(s, vec3(5, 0, 0), 0.5f);
        cases.push_back({"two cubes", s, true});
        Solid inward = s;
        for (std::size_t t = 12; t < 24; ++t) Reverse(inward, t);
        cases.push_back({"two cubes, the second inside out", inward, false});
    }
    {
        Solid s = Cube();
        // Shared corners computed once per face may differ in their last bits.
        for (std::size_t i = 0; i < s.positions.size(); i += 2) s.positions[i] *= 1.0f + 2e-7f;
        cases.push_back({"a cube whose faces' corners differ in the last bits", s, true});
    }
    {
        Solid s;
        s.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        s.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        cases.push_back({"a sheet drawn from both sides", s, false});
    }
    {
        Solid s = Cube();
        s.indices.resize(9);
        cases.push_back({"three triangles", s, false});
        Solid bad = Cube();
        bad.indices[7] = static_cast<std::uint32_t>(bad.positions.size());
        cases.push_back({"an index past the positions", bad, false});
    }
    for (const Case& c : cases)
        EXPECT_EQ(MeshSurface::ClosedOutward(c.solid.positions, c.solid.indices), c.closed) << c.what;
}

TEST(MeshSurfaceTest, TrianglesWhoseNormalsAgreeAreLitEvenly) {
    const vec3 up(0, 1, 0);
    auto tilted = [](float degrees) {
        float r = degrees * 3.14159265f / 180.0f;
        return vec3(std::sin(r), std::cos(r), 0);
    };
    struct Case {
        const char* what;
        vec3 a, b, c;
        bool even;
    };
    const Case cases[] = {
        {"one normal (a flat face)", up, up, up, true},
        {"normals half a degree apart", up, tilted(0.5f), up, true},
        {"normals ten degrees apart", up, tilted(10), up, false},
        {"a normal of length 2", up, up * 2.0f, up, false},
        {"a zero normal", up, vec3(0), up, false},
    };
    for (const Case& c : cases) EXPECT_EQ(MeshSurface::LitEvenly(c.a, c.b, c.c), c.even) << c.what;
}

// The evenly lit triangles move to the front in their old order, the others follow in theirs, and a
// triangle that names a vertex without a normal is never taken for evenly lit.
TEST(MeshSurfaceTest, EvenlyLitTrianglesGoFirstInTheirOrder) {
    const vec3 up(0, 1, 0), side(1, 0, 0);
    std::vector<vec3> normals = {up, up, up, side, up, up};
    std::vector<std::uint32_t> indices = {0, 1, 3,   // mixed
                                          0, 1, 2,   // even
                                          2, 3, 4,   // mixed
                                          4, 5, 0,   // even
                                          5, 6, 0};  // 6 has no normal
    int even = MeshSurface::EvenlyLitFirst(normals, indices);
    EXPECT_EQ(even, 6);
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 4, 5, 0, 0, 1, 3, 2, 3, 4, 5, 6, 0}));
}
