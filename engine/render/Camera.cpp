/*
 * Keeps a registry of the cameras that exist and converts points between world, viewport and
 * screen. A world point passes through worldToCameraMatrix() and projectionMatrix() to viewport
 * fractions, then through pixelRect() to pixels. ScreenToWorldPoint() runs that path backwards,
 * and the ray methods build on it. Drawing itself is handed to the current Renderer.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
std::uint64_t nextOrder = 0;

// The null test comes first, so the later checks run only for a camera attached to an object.
bool Live(const Camera* c) {
    return c->gameObject() != nullptr && !c->IsDestroyRequested() && c->isActiveAndEnabled();
}
}  // namespace

Camera::Camera() : order(nextOrder++) {
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& r = Registry();
    // Erasing keeps the others in creation order, which main() and the tie-break in allCameras()
    // rely on.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}

Camera* Camera::main() {
    for (auto* c : Registry())
        if (Live(c) && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (auto* c : Registry())
        if (Live(c)) out.push_back(c);
    // Stable, so cameras of equal depth draw in the order they were created.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::targetWidth() const {
    return target ? target->width() : Screen::width();
}

int Camera::targetHeight() const {
    return target ? target->height() : Screen::height();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Built from position and rotation alone, so the object's scale does not affect the view.
mat4 Camera::worldToCameraMatrix() const {
    // The world is left-handed with +Z forward; GL's view space looks down -Z, hence the flip.
    mat4 pose = glm::translate(mat4(1), transform()->position()) * glm::mat4_cast(transform()->rotation());
    return glm::scale(mat4(1), vec3(1, 1, -1)) * glm::inverse(pose);
}

mat4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, since equal planes would make the projection
    // divide by zero.
    float n = std::max(nearClipPlane, 1e-5f);
    float f = std::max(farClipPlane, n + 1e-4f);
    if (orthographic) {
        float s = orthographicSize, a = aspect();
        return glm::ortho(-s * a, s * a, -s, s, n, f);
    }
    return glm::perspective(std::clamp(fieldOfView, 1e-3f, 179.0f) * DEG2RAD, aspect(), n, f);
}

vec3 Camera::WorldToViewportPoint(const vec3& world) const {
    vec4 view = worldToCameraMatrix() * vec4(world, 1);
    vec4 clip = projectionMatrix() * view;
    // In perspective w is the distance in front of the camera, so a point level with it would
    // divide by zero. Behind the camera w is negative and x and y come out mirrored; callers can
    // tell by a negative z.
    float w = std::abs(clip.w) > 1e-20f ? clip.w : 1e-20f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

vec3 Camera::WorldToScreenPoint(const vec3& world) const {
    vec3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

vec3 Camera::ScreenToWorldPoint(const vec3& screen) const {
    Rect r = pixelRect();
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    mat4 invProjection = glm::inverse(projectionMatrix());
    // Unprojects the pixel at both ends of clip depth, which gives a line that holds for
    // perspective and orthographic alike.
    vec4 a = invProjection * vec4(nx, ny, -1, 1);
    vec4 b = invProjection * vec4(nx, ny, 1, 1);
    vec3 pa = vec3(a) / a.w, pb = vec3(b) / b.w;
    // Along the line through the screen point, the view-space point at depth `screen.z`.
    float t = std::abs(pb.z - pa.z) > 1e-20f ? (-screen.z - pa.z) / (pb.z - pa.z) : 0;
    // With near 0.3, far 1000 and screen.z 10, t is (-10 + 0.3) / (-1000 + 0.3), about 0.0097. t
    // is not clamped, so depths outside the planes extrapolate.
    vec3 view = pa + (pb - pa) * t;
    return vec3(glm::inverse(worldToCameraMatrix()) * vec4(view, 1));
}

Ray Camera::ScreenPointToRay(const vec3& screen) const {
    // The same lower limit as in projectionMatrix(), so the ray starts on the near plane actually
    // used.
    float n = std::max(nearClipPlane, 1e-5f);
    vec3 a = ScreenToWorldPoint(vec3(screen.x, screen.y, n));
    vec3 b = ScreenToWorldPoint(vec3(screen.x, screen.y, n + 1.0f));
    return Ray(a, b - a);
}

Ray Camera::ViewportPointToRay(const vec3& viewport) const {
    Rect r = pixelRect();
    return ScreenPointToRay(vec3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, 0));
}

bool Camera::Render() {
    Renderer* r = Renderer::Current();
    return r != nullptr && r->RenderCamera(*this);
}

}  // namespace eng
