#pragma once
// Game time (scaled), real time and frame counts of the running runtime. During FixedUpdate, deltaTime
// is the fixed step. The fixed step does not follow the time scale by itself; the game sets both.
#include <cstdint>

namespace eng {

struct TimeState {
    double time = 0;  // scaled game time since start-up
    float deltaTime = 0;
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
    double lastFrameRealTime = 0;
};

class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float fixedTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static std::int64_t frameCount();
};

}  // namespace eng
