#pragma once
// The finger that presses the current workshop drag area, as PlayerInputInfo reads it each frame.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Gameplay {

struct CurrentInputInfo {
    eng::TouchPhase phase = eng::TouchPhase::Began;
    eng::vec3 position{0};  // screen pixels, third coordinate 0

    bool TouchDetected() const {
        return phase == eng::TouchPhase::Began || phase == eng::TouchPhase::Moved ||
               phase == eng::TouchPhase::Stationary;
    }
};

}  // namespace Gameplay
