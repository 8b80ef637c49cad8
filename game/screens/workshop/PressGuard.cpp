/*
 * Times presses against the real-time clock through one optional timestamp, which Accept tests and
 * renews and Arm sets without a press.
 */
#include "game/screens/workshop/PressGuard.h"

#include "engine/core/Time.h"

namespace Gameplay {

bool PressGuard::Accept() {
    const double now = eng::Time::realtimeSinceStartupAsDouble();
    if (lastAccepted && now - *lastAccepted < DOUBLE_TAP_SECONDS) return false;
    lastAccepted = now;
    return true;
}

void PressGuard::Arm() {
    lastAccepted = eng::Time::realtimeSinceStartupAsDouble();
}

}  // namespace Gameplay
