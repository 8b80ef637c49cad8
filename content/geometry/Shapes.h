#pragma once
// The low-poly building blocks of our models: rounded boxes, cylinders and lathe shapes about the X
// axis (wheels, discs, pulleys), lofts through cross-section rings (car bodies) and tubes swept along
// a path (pipes, springs, belts). All smooth-shaded, all with one vertex colour.
#include <vector>

#include "content/geometry/MeshData.h"

namespace content::shapes {

using eng::vec2;
using eng::vec3;
using eng::vec4;

MeshData RoundedBox(const vec3& size, float radius, const vec4& color, int segments = 3);
// Along the X axis, centred on the origin.
MeshData Cylinder(float radius, float length, const vec4& color, int segments = 20);
// A closed outline (x along the axis, y the radius) turned about the X axis; the outline runs from the
// axis on one side to the axis on the other.
MeshData Lathe(const std::vector<vec2>& outline, const vec4& color, int segments = 28);
// Rings of equal size, each a closed loop; the ends are capped when `capEnds`.
MeshData Loft(const std::vector<std::vector<vec3>>& rings, const vec4& color, bool capEnds = true);
// A circle of `radius` swept along the path.
MeshData Tube(const std::vector<vec3>& path, float radius, const vec4& color, int segments = 10,
              bool closed = false);
// Recomputes smooth normals from the triangles (shared vertices average their faces).
void SmoothNormals(MeshData& mesh);

// A superellipse outline in the XY plane (half-width, half-height, exponent: 2 is an ellipse, larger
// is squarer), `count` points counter-clockwise starting at the bottom.
std::vector<vec2> Superellipse(float halfWidth, float halfHeight, float exponent, int count);

}  // namespace content::shapes
