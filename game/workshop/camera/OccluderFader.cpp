/*
 * Fades renderers that stand between the eye and the focus points, then gives them their materials
 * back. Update looks for blockers once per RECHECK_SECONDS and sets each entry's blocking flag;
 * between checks the flags hold while every call moves the alphas. An entry in faded keeps the
 * original shaders and colours from the swap onward, so while its renderer lives it must be
 * restored before it is erased. Release and ReleaseAll do both at once, without a fade.
 */
#include "game/workshop/camera/OccluderFader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace Gameplay {

namespace {
// Moller-Trumbore: where the segment from `a` along `d` (d = b - a) meets the triangle, as a fraction
// of the way (strictly between its ends), or a negative value on a miss.
float SegmentHitsTriangle(const eng::vec3& a, const eng::vec3& d, const eng::vec3& p0, const eng::vec3& p1,
                          const eng::vec3& p2) {
    // For a segment from the origin along (0, 0, 10) and corners (-1, -1, 4), (3, -1, 4), (-1, 3,
    // 4), det is -160, u and v are 0.25 and t is 0.4.
    const eng::vec3 e1 = p1 - p0, e2 = p2 - p0;
    const eng::vec3 h = glm::cross(d, e2);
    const float det = glm::dot(e1, h);
    // Near zero means the segment runs parallel to the triangle or the triangle has no area. Only
    // the magnitude is tested, so both faces count as hits.
    if (std::abs(det) < 1e-12f) return -1;
    const float inv = 1 / det;
    const eng::vec3 s = a - p0;
    const float u = glm::dot(s, h) * inv;
    if (u < 0 || u > 1) return -1;
    const eng::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    if (v < 0 || u + v > 1) return -1;
    const float t = glm::dot(e2, q) * inv;
    return t > 0 && t < 1 ? t : -1;
}
}  // namespace

std::optional<float> OccluderFader::FirstHit(const eng::MeshRenderer& renderer, const eng::vec3& from,
                                             const eng::vec3& to) {
    const eng::vec3 along = to - from;
    const float length = glm::length(along);
    if (length <= 0) return std::nullopt;
    const float enter = renderer.bounds().IntersectRay(eng::Ray(from, along));
    if (enter < 0 || enter > length) return std::nullopt;
    auto mesh = renderer.mesh();
    if (!mesh) return std::nullopt;
    // The segment is taken into mesh space once instead of moving every vertex to the world. Such
    // a transform keeps fractions along a line, so the result also holds in world space.
    const eng::mat4 toLocal = renderer.transform()->worldToLocalMatrix();
    const eng::vec3 a = eng::vec3(toLocal * eng::vec4(from, 1));
    const eng::vec3 d = eng::vec3(toLocal * eng::vec4(to, 1)) - a;
    const auto& v = mesh->vertices();
    // Hits lie strictly between 0 and 1, so 2 stands for none.
    float first = 2;
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
        const auto& indices = mesh->GetTriangles(sub);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const float t = SegmentHitsTriangle(a, d, v[indices[i]], v[indices[i + 1]], v[indices[i + 2]]);
            if (t >= 0 && t < first) first = t;
        }
    }
    if (first > 1) return std::nullopt;
    return first;
}

bool OccluderFader::Blocks(const eng::MeshRenderer& renderer, const eng::vec3& from, const eng::vec3& to) {
    return FirstHit(renderer, from, to).has_value();
}

OccluderFader::Faded* OccluderFader::Find(const eng::MeshRenderer* renderer) {
    for (auto& entry : faded)
        if (entry.renderer.Get() == renderer) return &entry;
    return nullptr;
}

float OccluderFader::AlphaOf(const eng::MeshRenderer* renderer) const {
    for (const auto& entry : faded)
        if (entry.renderer.Get() == renderer) return entry.alpha;
    return 1;
}

void OccluderFader::Update(const eng::vec3& eye, const std::vector<eng::vec3>& focus,
                           const std::vector<eng::MeshRenderer*>& candidates, float dt,
                           float minBlockedShare) {
    std::erase_if(faded, [](const Faded& entry) { return !entry.renderer; });
    sinceCheck += dt;
    if (sinceCheck >= RECHECK_SECONDS) {
        sinceCheck = 0;
        // A renderer that has left the candidates or is hidden is not flagged again and so fades
        // back in.
        for (auto& entry : faded) entry.blocking = false;
        // Five focus points with a share of 0.5 need 3 blocked ones. The minimum of 1 keeps a
        // share of 0 or an empty focus list from fading every candidate.
        const auto needed = std::max<std::size_t>(
            1, static_cast<std::size_t>(std::ceil(minBlockedShare * static_cast<float>(focus.size()))));
        for (eng::MeshRenderer* renderer : candidates) {
            // What the camera stands inside (the garage's walls around it) surrounds the view rather
            // than blocking it.
            if (renderer == nullptr || !renderer->isShown() || renderer->bounds().Contains(eye)) continue;
            std::size_t blocked = 0;
            for (const eng::vec3& point : focus) {
                const eng::vec3 toward = point - eye;
                const float length = glm::length(toward);
                // The segment stops FOCUS_CLEARANCE short so that surfaces right at the point do
                // not count; nearer points are skipped, as the scale would drop to zero or below.
                if (length <= FOCUS_CLEARANCE) continue;
                if (Blocks(*renderer, eye, eye + toward * ((length - FOCUS_CLEARANCE) / length))) ++blocked;
                if (blocked >= needed) break;
            }
            if (blocked < needed) continue;
            Faded* entry = Find(renderer);
            // Saved only on entry: a renderer already faded carries the fade shader and a lowered
            // alpha, which would otherwise be stored as its own.
            if (entry == nullptr) {
                Faded fresh;
                fresh.renderer = renderer;
                eng::Shader* shader = eng::Shader::Find(FADE_SHADER);
                for (auto& material : renderer->materials()) {
                    fresh.shaders.push_back(material->shader());
                    fresh.colors.push_back(material->color());
                    if (shader != nullptr) material->SetShader(shader);
                }
                faded.push_back(std::move(fresh));
                entry = &faded.back();
            }
            entry->blocking = true;
        }
    }
    // The full change between 1 and FADED_ALPHA takes FADE_SECONDS, so a dt of a tenth of that
    // moves a tenth of the range.
    const float step = FADE_SECONDS > 0 ? dt / FADE_SECONDS * (1 - FADED_ALPHA) : 1;
    for (auto& entry : faded) {
        const float target = entry.blocking ? FADED_ALPHA : 1.0f;
        entry.alpha = entry.alpha < target ? std::min(target, entry.alpha + step)
                                           : std::max(target, entry.alpha - step);
        ApplyAlpha(entry);
    }
    for (auto& entry : faded)
        if (entry.alpha >= 1 && !entry.blocking) Restore(entry);
    std::erase_if(faded, [](const Faded& entry) { return entry.alpha >= 1 && !entry.blocking; });
}

void OccluderFader::ApplyAlpha(Faded& entry) {
    auto* renderer = entry.renderer.Get();
    if (renderer == nullptr) return;
    const auto& materials = renderer->materials();
    for (std::size_t i = 0; i < materials.size() && i < entry.colors.size(); ++i) {
        // Scaled from the saved colour, not the current one, or the alpha would shrink on each
        // call: a saved 0.8 at entry alpha 0.5 stays 0.4.
        eng::vec4 c = entry.colors[i];
        c.a *= entry.alpha;
        if (materials[i]->color() != c) materials[i]->SetColor(c);
    }
}

void OccluderFader::Restore(Faded& entry) {
    auto* renderer = entry.renderer.Get();
    if (renderer == nullptr) return;
    const auto& materials = renderer->materials();
    for (std::size_t i = 0; i < materials.size() && i < entry.shaders.size(); ++i) {
        materials[i]->SetShader(entry.shaders[i]);
        materials[i]->SetColor(entry.colors[i]);
    }
}

// If the renderer is still a blocking candidate, a later check fades it again.
void OccluderFader::Release(const eng::MeshRenderer* renderer) {
    for (auto& entry : faded)
        if (entry.renderer.Get() == renderer) Restore(entry);
    std::erase_if(faded, [renderer](const Faded& entry) { return entry.renderer.Get() == renderer; });
}

void OccluderFader::ReleaseAll() {
    for (auto& entry : faded) Restore(entry);
    faded.clear();
}

}  // namespace Gameplay
