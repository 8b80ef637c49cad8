#include "game/workshop/camera/GarageCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace Gameplay {

namespace {
constexpr float START_FIELD_OF_VIEW = 70;
constexpr float MIN_FIELD_OF_VIEW = 20;
constexpr float MAX_FIELD_OF_VIEW = 100;
constexpr float MIN_ORTHOGRAPHIC_SIZE = 0.1f;
}  // namespace

GarageCamera::GarageCamera(const GarageCameraConfig& config, eng::GameObject* pivot, eng::GameObject* camera,
                           DragArea drag)
    : pivot(pivot), cameraController(camera), dragButton(std::move(drag)), config(config) {
    currentYAngle = config.startYAngle;
    currentXAngle = config.xAngle;
    yAngleVelocity = 0;
    lastTime = eng::Time::realtimeSinceStartup();
    UnpressedUpdate(lastTime, 1);
    ComputeDestination();
    if (camera != nullptr) {
        // Placed first, then turned toward the look-at point from where it now stands; turning it
        // from where the copy was made would show the first frame looking the wrong way.
        camera->transform()->SetPosition(destPosition);
        ComputeDestination();
        camera->transform()->SetPositionAndRotation(destPosition, destRotation);
        cam = camera->GetComponentInChildren<eng::Camera>(true);
        if (cam) cam->fieldOfView = START_FIELD_OF_VIEW;
    }
}

void GarageCamera::ChangeConfig(const GarageCameraConfig& newConfig, bool resetAngle) {
    config = newConfig;
    if (!resetAngle) return;
    currentYAngle = config.startYAngle;
    currentXAngle = config.xAngle;
    yAngleVelocity = 0;
    lastPressedVelocity = 0;
}

void GarageCamera::Update() {
    float now = eng::Time::realtimeSinceStartup();
    // One step is at most MAX_STEP: a screen that was frozen under a popup goes on from the view the
    // popup dimmed instead of turning the whole popup's time in one frame.
    float dt = std::min(now - lastTime, MAX_STEP);
    lastTime = now;
    bool pressed = dragButton.IsPressed();
    if (pressed || interactionHeld || eng::Input::touchCount() > 0) lastInteractionTime = now;
    if (pressed) {
        if (!wasLastPressed) lastTouchPos = DragFingerPosition();  // the first pressed frame turns nothing
        PressedUpdate(now);
    } else {
        UnpressedUpdate(now, dt);
        if (autoRotationEnabled && !autoRotationHeld)
            currentYAngle += dt * yAngleVelocity * AutoTurnShare(now);
    }
    wasLastPressed = pressed;
    ComputeDestination();
    MoveTowardDestination(dt, pressed ? config.cameraManualSmoothSpeed : config.cameraAutoSmoothSpeed);
    PinchZoom();
}

float GarageCamera::AutoTurnShare(float now) const {
    if (idlePauseSeconds <= 0) return 1;
    return std::clamp((now - lastInteractionTime - idlePauseSeconds) / RESUME_BLEND_SECONDS, 0.0f, 1.0f);
}

void GarageCamera::PressedUpdate(float now) {
    yAngleVelocity = 0;
    eng::vec3 p = DragFingerPosition();
    eng::vec3 d = p - lastTouchPos;
    float dpi = eng::Screen::dpi();
    currentYAngle += d.x / dpi * config.cameraManualAngleSpeed;
    currentXAngle -= d.y / dpi * config.cameraManualAngleSpeed;
    lastTouchPos = p;
    lastPressedTime = now;
    lastPressedVelocity = d.x;
    // The velocity was just zeroed, and a zero counts as positive: after a drag the automatic turn
    // always resumes in the positive direction.
    lastPressedVelocitySign = yAngleVelocity >= 0 ? 1.0f : -1.0f;
}

void GarageCamera::UnpressedUpdate(float now, float dt) {
    float k = std::min(1.0f, 2 * dt);
    float steadyUntil = lastPressedTime + config.steadyAfterTouchDuration;
    if (now < steadyUntil) {
        yAngleVelocity *= 1 - k;
        return;
    }
    lastPressedVelocity *= 1 - k;
    float a = std::min(now - steadyUntil, config.steadyAfterTouchSmoothDuration) /
              config.steadyAfterTouchSmoothDuration;
    a = std::clamp(a, 0.0f, 1.0f);
    float target = lastPressedVelocitySign * config.cameraAutoAngleSpeed;
    yAngleVelocity = lastPressedVelocity + (target - lastPressedVelocity) * a;
}

void GarageCamera::ComputeDestination() {
    auto* pivotObject = pivot.Get();
    auto* controller = cameraController.Get();
    if (pivotObject == nullptr || controller == nullptr) return;
    eng::Transform* t = pivotObject->transform();
    eng::vec3 offset = -t->forward() * config.distance;
    offset = eng::AngleAxis(currentXAngle, t->right()) * offset;
    offset = eng::AngleAxis(currentYAngle, eng::VEC_UP) * offset;
    eng::vec3 pivotPosition = t->position();
    destPosition = pivotPosition + offset;
    eng::vec3 lookAt = pivotPosition + config.lookAtOffset;
    eng::vec3 toward = lookAt - controller->transform()->position();
    if (glm::dot(toward, toward) > 1e-12f) destRotation = eng::LookRotation(toward, eng::VEC_UP);
}

void GarageCamera::MoveTowardDestination(float dt, float rate) {
    auto* controller = cameraController.Get();
    if (controller == nullptr || !pivot) return;
    eng::Transform* t = controller->transform();
    eng::vec3 p = t->position();
    // Limited to the destination: after a long step (the screen was frozen under a popup) an
    // unlimited factor would throw the camera far past its orbit.
    float k = std::min(dt * rate, 1.0f);
    t->SetPositionAndRotation(p + (destPosition - p) * k, destRotation);
}

void GarageCamera::PinchZoom() {
    if (eng::Input::touchCount() != 2 || !cam) return;
    eng::Touch a = eng::Input::GetTouch(0);
    eng::Touch b = eng::Input::GetTouch(1);
    float previousGap = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    float currentGap = glm::length(a.position - b.position);
    float change = previousGap - currentGap;
    if (cam->orthographic) {
        cam->orthographicSize =
            std::max(cam->orthographicSize + change * orthoZoomSpeed, MIN_ORTHOGRAPHIC_SIZE);
    } else {
        cam->fieldOfView = std::clamp(cam->fieldOfView + change * perspectiveZoomSpeed, MIN_FIELD_OF_VIEW,
                                      MAX_FIELD_OF_VIEW);
    }
}

eng::vec3 GarageCamera::DragFingerPosition() {
    int finger = 0;
    if (dragButton.FirstFinger(finger)) {
        for (const auto& touch : eng::Input::touches()) {
            if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) continue;
            if (touch.fingerId == finger) {
                lastTouchScreenPos = eng::vec3(touch.position, 0);
                break;
            }
        }
    }
    return lastTouchScreenPos;
}

}  // namespace Gameplay
