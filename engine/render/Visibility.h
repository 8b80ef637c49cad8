#pragma once
// What the renderer asks before it draws a renderer: inside the view, seen from outside its box,
// drawn opaque, which faces face the eye.
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
class Mesh;
class MeshRenderer;
}  // namespace eng

namespace eng::visibility {

struct Plane {
    vec3 n;
    float d;
};

// The six planes of a view-projection matrix, normals pointing inward.
void FrustumPlanes(const mat4& m, Plane out[6]);
// Some of the box lies inside all six planes.
bool Visible(const Plane planes[6], const Bounds& b);
// A rotation with one scale for all axes: it keeps the angles between normals.
bool KeepsAngles(const glm::mat3& m);
// Every submesh of the renderer has a material drawn opaque (nothing shows through it).
bool DrawnOpaque(const MeshRenderer& r, const Mesh& mesh);
// The eye lies outside the box, and the near plane clear of it, so that nothing inside the box
// can be seen but through what surrounds it.
bool NearPlaneClear(const Camera& cam, const vec3& eye, const Bounds& world);
// Back faces of a renderer may be left out when its mesh closes outward-facing surfaces, every one
// of its submeshes is drawn opaque (nothing shows through to the inside) and the eye is outside the
// mesh, or outside each of its separate closed parts, with the near plane clear of them (else the
// inside could be seen). The answer is the front
// face's winding on screen, or 0 to draw both faces.
unsigned FrontFace(const MeshRenderer& r, const Mesh& mesh, const Bounds& world, const Camera& cam,
                   const vec3& eye, float viewHandedness);
bool ContainsBox(const Bounds& outer, const Bounds& inner);
bool NearlyEqual(const mat4& a, const mat4& b);

}  // namespace eng::visibility
