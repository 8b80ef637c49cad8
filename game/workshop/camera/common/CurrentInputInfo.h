#pragma once
// The shared-library copy of the workshop's finger read-out; no screen of this game uses it.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Common::Gameplay {

struct CurrentInputInfo {
    eng::TouchPhase phase = eng::TouchPhase::Began;
    eng::vec3 position{0};

    bool TouchDetected() const {
        return phase == eng::TouchPhase::Began || phase == eng::TouchPhase::Moved ||
               phase == eng::TouchPhase::Stationary;
    }
};

}  // namespace Common::Gameplay
