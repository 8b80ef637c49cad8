/*
 * Answers time queries from the TimeState of the current runtime, while real time comes straight
 * from that runtime's clock. While inFixedStep is set, time, timeAsDouble and deltaTime give the
 * fixed-step values instead of the frame's.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace eng {

namespace {
TimeState& t() {
    return Runtime::Current().time();
}
}  // namespace

float Time::time() {
    return static_cast<float>(t().inFixedStep ? t().fixedTime : t().time);
}
double Time::timeAsDouble() {
    return t().inFixedStep ? t().fixedTime : t().time;
}
float Time::deltaTime() {
    return t().inFixedStep ? t().fixedDeltaTime : t().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(t().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return t().unscaledDeltaTime;
}
float Time::timeScale() {
    return t().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, which is a full stop.
    t().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return t().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    // The step stays above zero: 0 or less becomes 0.0001.
    t().fixedDeltaTime = std::max(step, 0.0001f);
}
float Time::fixedTime() {
    return static_cast<float>(t().fixedTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Runtime::Current().clock().Now());
}
double Time::realtimeSinceStartupAsDouble() {
    return Runtime::Current().clock().Now();
}
std::int64_t Time::frameCount() {
    return t().frameCount;
}

}  // namespace eng
