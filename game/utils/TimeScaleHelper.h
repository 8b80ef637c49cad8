#pragma once
// Pauses and resumes the game: the time scale and the physics step move together.
class TimeScaleHelper {
public:
    static constexpr float kFixedStep = 0.02f;
    static void SetTimeScale(float value);
    static float timeScale() { return current; }

private:
    static inline float current = 1.0f;
};
