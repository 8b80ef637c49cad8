#pragma once
// How the workshop's orbit camera frames a pivot: the whole car (per garage) or one area of it (per
// catalogue area). Authored values; the defaults are those of a new record.
#include "engine/core/Math.h"

namespace Gameplay {

struct GarageCameraConfig {
    float xAngle = 24.16f;
    float startYAngle = 160;
    float distance = 5;
    float cameraAutoAngleSpeed = 10;
    float cameraAutoSmoothSpeed = 5;
    float cameraManualAngleSpeed = 40;  // degrees per inch of finger travel
    float cameraManualSmoothSpeed = 5;
    float steadyAfterTouchDuration = 0.25f;
    float steadyAfterTouchSmoothDuration = 2;
    eng::vec3 lookAtOffset{0, 0.52f, 0};
};

}  // namespace Gameplay
