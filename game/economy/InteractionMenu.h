#pragma once
// What a part does when the player acts on it in the workshop: comes off, opens like a door, or adds
// engine power while it is mounted. Authored per part; the three flags are run-time state.
#include "engine/core/Math.h"

namespace Gameplay {

struct InteractionMenu {
    enum class InteractionType {
        None = 0,
        Opening = 1,
        ChangeSuspensionSpring = 2,
        WheelOffset = 3,
        AddMotorPower = 4
    };

    InteractionType interactionType = InteractionType::None;
    eng::vec3 OpeningAngle{0};  // degrees, applied after the part's initial rotation
    float MotorPowerAddingValue = 0;
    bool Opened = false;
    bool Opening = false;
    bool Closing = false;
};

}  // namespace Gameplay
