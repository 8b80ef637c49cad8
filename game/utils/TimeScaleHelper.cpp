/*
 * Sets the time scale and a fixed step proportional to it.
 */
#include "game/utils/TimeScaleHelper.h"

#include "engine/core/Time.h"

void TimeScaleHelper::SetTimeScale(float value) {
    current = value;
    eng::Time::SetTimeScale(value);
    eng::Time::SetFixedDeltaTime(kFixedStep * value);
}
