#pragma once
// Where a wheel touches the ground, and the tyre forces there in the last physics step.
#include "engine/core/Math.h"

namespace eng {

class Collider;

struct WheelHit {
    vec3 point{0};
    vec3 normal{0};
    vec3 forwardDir{0};
    vec3 sidewaysDir{0};
    float force = 0;  // suspension force, newtons
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

}  // namespace eng
