#pragma once
// The orbit camera of the workshop and the garage hub: circles a pivot, turns on its own when left
// alone, follows one finger over the screen's drag area and zooms with two. Runs on real time, so it
// keeps turning while a popup has stopped the game's clock. Owned by the screen that made it, which
// calls Update() on each of its passes.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "game/economy/GarageCameraConfig.h"
#include "game/workshop/camera/DragArea.h"

namespace Gameplay {

class GarageCamera {
public:
    using GarageCameraConfig = Gameplay::GarageCameraConfig;
    static constexpr float MAX_STEP = 0.1f;  // seconds one update may advance the camera

    // Places the camera at once on its starting orbit; `camera` is the controller's root object.
    GarageCamera(const GarageCameraConfig& config, eng::GameObject* pivot, eng::GameObject* camera,
                 DragArea drag);

    void ChangeConfig(const GarageCameraConfig& newConfig, bool resetAngle = false);
    void Update();

    eng::Handle<eng::GameObject> pivot;
    eng::Handle<eng::GameObject> cameraController;
    DragArea dragButton;
    GarageCameraConfig config;
    eng::Handle<eng::Camera> cam;

    bool autoRotationEnabled = true;
    // Set while automation aims a tap, so that the view stands still under the finger; the turn the
    // screen asked for (autoRotationEnabled) is left as it is.
    bool autoRotationHeld = false;
    // The workshop's help for aiming: its own turn stops while a finger is on the screen or the
    // screen holds it (`interactionHeld`, a part is selected), and comes back this many real seconds
    // after the last of either, easing in over RESUME_BLEND_SECONDS. 0 (the hub): turns as ever.
    static constexpr float RESUME_BLEND_SECONDS = 1;
    float idlePauseSeconds = 0;
    bool interactionHeld = false;
    float lastInteractionTime = -1e9f;
    // The share of its own turn the camera makes now: 0 while paused, 1 once eased back in.
    float AutoTurnShare(float now) const;
    float perspectiveZoomSpeed = 0.05f;
    float orthoZoomSpeed = 0.5f;

    float currentYAngle = 0;
    float currentXAngle = 0;
    float yAngleVelocity = 0;  // degrees per second

    float lastPressedTime = 0;      // real seconds; 0 until the first drag
    float lastPressedVelocity = 0;  // horizontal pixels of the last dragged frame
    float lastPressedVelocitySign = -1;
    float lastTime = 0;
    bool wasLastPressed = false;
    eng::vec3 lastTouchPos{0};
    eng::vec3 lastTouchScreenPos{0};

    eng::vec3 destPosition{0};
    eng::quat destRotation{1, 0, 0, 0};

private:
    void PressedUpdate(float now);
    void UnpressedUpdate(float now, float dt);
    void ComputeDestination();
    void MoveTowardDestination(float dt, float rate);
    void PinchZoom();
    eng::vec3 DragFingerPosition();
};

}  // namespace Gameplay
