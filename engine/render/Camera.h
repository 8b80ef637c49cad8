#pragma once
// A view of the scene: perspective (vertical field of view) or orthographic (half height), the layers
// it sees, what it clears to, its order among cameras, and where it draws (the screen or a texture).
// The projections are pure maths on the transform and the screen size, so picking and
// world-to-screen work in headless runs without GL.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"

namespace eng {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera final : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they draw.
    static std::vector<Camera*> allCameras();
    static const std::vector<Camera*>& All();  // every camera that exists

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0;        // lower draws first
    Rect rect{0, 0, 1, 1};  // viewport as fractions of the target

    const std::shared_ptr<RenderTexture>& targetTexture() const { return target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target = std::move(texture); }

    // Size of what it draws into: the target texture, else the screen.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    // World to view space (right-handed, looking down -Z, as GL expects) and the projection.
    mat4 worldToCameraMatrix() const;
    mat4 projectionMatrix() const;

    // x, y in pixels (origin bottom left); z the distance in front of the camera along its forward.
    vec3 WorldToScreenPoint(const vec3& world) const;
    vec3 WorldToViewportPoint(const vec3& world) const;
    // A screen point (z: distance in front of the camera) back to the world.
    vec3 ScreenToWorldPoint(const vec3& screen) const;
    // From the near plane through the screen point (x, y in pixels; z ignored).
    Ray ScreenPointToRay(const vec3& screen) const;
    Ray ViewportPointToRay(const vec3& viewport) const;

    // Draws now into its target (icons at start-up); false without GL.
    bool Render();

    std::uint64_t creationOrder() const { return order; }

private:
    std::shared_ptr<RenderTexture> target;
    std::uint64_t order;
};

}  // namespace eng
