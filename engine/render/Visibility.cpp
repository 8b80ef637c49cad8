#include "engine/render/Visibility.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlCommon.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace eng::visibility {

void FrustumPlanes(const mat4& m, Plane out[6]) {
    vec4 rows[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    vec4 p[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                 rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(vec3(p[i]));
        out[i] = {vec3(p[i]) / len, p[i].w / len};
    }
}

bool Visible(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        float r = glm::dot(b.extents, glm::abs(planes[i].n));
        if (glm::dot(planes[i].n, b.center) + planes[i].d < -r) return false;
    }
    return true;
}

bool KeepsAngles(const glm::mat3& m) {
    float xx = glm::dot(m[0], m[0]), yy = glm::dot(m[1], m[1]), zz = glm::dot(m[2], m[2]);
    float tolerance = 1e-4f * xx;
    return std::abs(xx - yy) <= tolerance && std::abs(xx - zz) <= tolerance &&
           std::abs(glm::dot(m[0], m[1])) <= tolerance && std::abs(glm::dot(m[0], m[2])) <= tolerance &&
           std::abs(glm::dot(m[1], m[2])) <= tolerance;
}

bool DrawnOpaque(const MeshRenderer& r, const Mesh& mesh) {
    const auto& mats = r.sharedMaterials();
    if (static_cast<int>(mats.size()) < mesh.subMeshCount()) return false;
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
        const Material* m = mats[static_cast<std::size_t>(i)].get();
        if (m == nullptr || m->shader()->renderQueue() >= Shader::QUEUE_ALPHA_TEST) return false;
    }
    return true;
}

bool NearPlaneClear(const Camera& cam, const vec3& eye, const Bounds& world) {
    // The near plane's corners are this far from the eye.
    float halfHeight =
        cam.nearClipPlane * std::tan(std::clamp(cam.fieldOfView, 1e-3f, 179.0f) * 0.5f * DEG2RAD);
    float halfWidth = halfHeight * cam.aspect();
    float reach =
        std::sqrt(cam.nearClipPlane * cam.nearClipPlane + halfHeight * halfHeight + halfWidth * halfWidth);
    vec3 outside = glm::max(glm::abs(eye - world.center) - world.extents, vec3(0));
    return glm::dot(outside, outside) > reach * reach * 1.01f;
}

// Beyond this many separate parts a mesh inside whose box the eye stands is drawn from both sides.
constexpr std::size_t MAX_PARTS_JUDGED = 64;

unsigned FrontFace(const MeshRenderer& r, const Mesh& mesh, const Bounds& world, const Camera& cam,
                   const vec3& eye, float viewHandedness) {
    if (cam.orthographic || !mesh.closedSurface() || !DrawnOpaque(r, mesh)) return 0;
    if (!NearPlaneClear(cam, eye, world)) {
        // The eye within the whole box (a room's walls around it): each closed part is judged alone.
        const auto& parts = mesh.closedParts();
        if (parts.size() > MAX_PARTS_JUDGED) return 0;
        const mat4& model = r.transform()->localToWorldMatrix();
        for (const Bounds& part : parts)
            if (!NearPlaneClear(cam, eye, part.Transformed(model))) return 0;
    }
    // A face whose (b - a) x (c - a) points at the eye winds clockwise on screen through the view's
    // flip of z; a mirroring model matrix turns that round.
    float handedness = viewHandedness * glm::determinant(glm::mat3(r.transform()->localToWorldMatrix()));
    return handedness < 0 ? GL_CW : GL_CCW;
}

bool ContainsBox(const Bounds& outer, const Bounds& inner) {
    return glm::all(glm::lessThanEqual(glm::abs(inner.center - outer.center) + inner.extents, outer.extents));
}

bool NearlyEqual(const mat4& a, const mat4& b) {
    constexpr float TOLERANCE = 1e-5f;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > TOLERANCE) return false;
    return true;
}

}  // namespace eng::visibility
