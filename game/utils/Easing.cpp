/*
 * Ease maps progress to a value between two ends by picking a curve from one of two function
 * tables by the number of its EaseType. Each curve takes the start b, the change c and the
 * progress t; the bounce curves also take a duration d. The vector and colour versions call Ease
 * once per component with the same progress.
 */
#include "game/utils/Easing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Common::Utils {

namespace {
// The constants as the curves were tuned with them (float-rounded).
constexpr float HALF_PI = 1.5707964f;
constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = 2.5949094f;  // 1.70158 * 1.525

using Simple = float (*)(float b, float c, float t);
using Amplitude = float (*)(float b, float c, float t, float amplitude, float d);

// Keeps the sign of a negative x for odd n, which OutPow and InOutPow rely on.
float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}
float Exp2(float x) {
    return std::pow(2.0f, x);
}

template <int N>
float InPow(float b, float c, float t) {
    return c * Pow(t, N) + b;
}
template <int N>
float OutPow(float b, float c, float t) {
    // t - 1 is negative on the way, and an even power loses that sign, so the even form is
    // negated. For b = 0, c = 1 and t = 0.5, N = 2 gives 0.75 and N = 3 gives 0.875.
    if constexpr (N % 2 == 0)
        return -c * (Pow(t - 1.0f, N) - 1.0f) + b;
    else
        return c * (Pow(t - 1.0f, N) + 1.0f) + b;
}
template <int N>
float InOutPow(float b, float c, float t) {
    // Each half of the time covers half the change, and both formulas give c / 2 at u = 1. For N =
    // 3 and c = 1, t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
    const float u = 2.0f * t;
    if (u < 1.0f) return c / 2.0f * Pow(u, N) + b;
    const float w = u - 2.0f;
    if constexpr (N % 2 == 0)
        return -c / 2.0f * (Pow(w, N) - 2.0f) + b;
    else
        return c / 2.0f * (Pow(w, N) + 2.0f) + b;
}
float InOutQuad(float b, float c, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return c / 2.0f * u * u + b;
    return -c / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f) + b;
}

float Lerp(float b, float c, float t) {
    return c * t + b;
}
float InSine(float b, float c, float t) {
    return -c * std::cos(t * HALF_PI) + c + b;
}
float OutSine(float b, float c, float t) {
    return c * std::sin(t * HALF_PI) + b;
}
float InOutSine(float b, float c, float t) {
    return -c / 2.0f * (std::cos(PI * t) - 1.0f) + b;
}

float InExpo(float b, float c, float t) {
    // The exponential only falls to 2^-10 at t = 0, about a thousandth of c, so the start is
    // returned explicitly. OutExpo has the same gap at its end.
    return t == 0.0f ? b : c * Exp2(10.0f * (t - 1.0f)) + b;
}
float OutExpo(float b, float c, float t) {
    return t == 1.0f ? b + c : c * (1.0f - Exp2(-10.0f * t)) + b;
}
float InOutExpo(float b, float c, float t) {
    if (t == 0.0f) return b;
    if (t == 1.0f) return b + c;
    const float u = 2.0f * t;
    if (u < 1.0f) return c / 2.0f * Exp2(10.0f * (u - 1.0f)) + b;
    return c / 2.0f * (2.0f - Exp2(-10.0f * (u - 1.0f))) + b;
}

float InCirc(float b, float c, float t) {
    // The root is real only for t from -1 to 1, which matters when Ease is called without
    // clamping.
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}
float OutCirc(float b, float c, float t) {
    return c * std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)) + b;
}
float InOutCirc(float b, float c, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + b;
    return c / 2.0f * (std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f) + b;
}

float InElastic(float b, float c, float t) {
    if (t == 0.0f) return b;
    if (t == 1.0f) return b + c;
    // p is the period of the swing and s a quarter of it. At t = 1 the shift puts the sine at -1,
    // so the curve arrives at b + c without a jump.
    constexpr float p = 0.3f, s = p / 4.0f;
    return -(c * Exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * TWO_PI / p)) + b;
}
float OutElastic(float b, float c, float t) {
    if (t == 0.0f) return b;
    if (t == 1.0f) return b + c;
    constexpr float p = 0.3f, s = p / 4.0f;
    return c * Exp2(-10.0f * t) * std::sin((t - s) * TWO_PI / p) + c + b;
}
float InOutElastic(float b, float c, float t) {
    if (t == 0.0f) return b;
    if (t == 1.0f) return b + c;
    constexpr float p = 0.45f, s = p / 4.0f;
    // u runs from -1 to 1 and is 0 at the middle, where the sine is -1 and both branches give b +
    // c / 2.
    const float u = 2.0f * t - 1.0f;
    if (2.0f * t < 1.0f) return -0.5f * c * Exp2(10.0f * u) * std::sin((u - s) * TWO_PI / p) + b;
    return 0.5f * c * Exp2(-10.0f * u) * std::sin((u - s) * TWO_PI / p) + c + b;
}

float InBack(float b, float c, float t) {
    // Goes below the start first: with b = 0 and c = 1, t = 0.5 gives about -0.088, and the curve
    // turns positive only after t = 0.63. OutBack mirrors this, passing the target to about 1.088
    // at t = 0.5.
    return c * t * t * ((BACK + 1.0f) * t - BACK) + b;
}
float OutBack(float b, float c, float t) {
    const float w = t - 1.0f;
    return c * (w * w * ((BACK + 1.0f) * w + BACK) + 1.0f) + b;
}
float InOutBack(float b, float c, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return c / 2.0f * u * u * ((BACK_IN_OUT + 1.0f) * u - BACK_IN_OUT) + b;
    const float w = u - 2.0f;
    return c / 2.0f * (w * w * ((BACK_IN_OUT + 1.0f) * w + BACK_IN_OUT) + 2.0f) + b;
}

float OutBounce(float b, float c, float t, float, float d) {
    float tau = t / d;
    float r;
    // Four arcs of one parabola, meeting at 1/2.75, 2/2.75 and 2.5/2.75, where r reaches 1.
    // Subtracting an arc's centre and adding its lowest value places it: tau = 0.5 falls in the
    // second and gives r = 0.765625.
    if (tau < 0.36363636f) {
        r = 7.5625f * tau * tau;
    } else if (tau < 0.72727275f) {
        tau -= 0.54545456f;
        r = 7.5625f * tau * tau + 0.75f;
    } else if (tau < 0.90909094f) {
        tau -= 0.8181818f;
        r = 7.5625f * tau * tau + 0.9375f;
    } else {
        tau -= 0.95454544f;
        r = 7.5625f * tau * tau + 0.984375f;
    }
    return c * r + b;
}
float InBounce(float b, float c, float t, float amplitude, float d) {
    // OutBounce run backwards and turned over: for c = 1 and d = 1, t = 0.5 gives 1 - 0.765625 =
    // 0.234375.
    return c - OutBounce(0.0f, c, d - t, amplitude, d) + b;
}
float InOutBounce(float b, float c, float t, float amplitude, float d) {
    // The inner calls start from 0 because their result is halved; b is added once afterwards. For
    // c = 1 and d = 1, t = 0.75 gives 0.765625 / 2 + 0.5, about 0.883.
    if (t < d / 2.0f) return InBounce(0.0f, c, 2.0f * t, amplitude, d) * 0.5f + b;
    return OutBounce(0.0f, c, 2.0f * t - d, amplitude, d) * 0.5f + c / 2.0f + b;
}

// Indexed by EaseType: the simple curves are 0..27, the amplitude curves 28..30.
constexpr Simple SIMPLE[] = {
    Lerp,      InPow<2>,  OutPow<2>,   InOutQuad,    InPow<3>,  OutPow<3>,   InOutPow<3>,
    InPow<4>,  OutPow<4>, InOutPow<4>, InPow<5>,     OutPow<5>, InOutPow<5>, InSine,
    OutSine,   InOutSine, InExpo,      OutExpo,      InOutExpo, InCirc,      OutCirc,
    InOutCirc, InElastic, OutElastic,  InOutElastic, InBack,    OutBack,     InOutBack,
};
constexpr Amplitude AMPLITUDE[] = {InBounce, OutBounce, InOutBounce};
// Also the number of the first amplitude curve: InBounce is 28, so 28 - 28 picks entry 0. Adding
// or moving a table entry shifts this mapping.
constexpr int SIMPLE_COUNT = static_cast<int>(std::size(SIMPLE));
constexpr int AMPLITUDE_COUNT = static_cast<int>(std::size(AMPLITUDE));
}  // namespace

float Easing::Ease(EaseType easeType, float from, float to, float value, bool clamp, float amplitude,
                   float amplitudeDuration) {
    // Limits the progress, not the result: the back and elastic curves still leave the range
    // between from and to.
    if (clamp) value = std::clamp(value, 0.0f, 1.0f);
    if (value == 0.0f) return from;
    if (value == 1.0f) return to;
    const float change = to - from;
    const int index = static_cast<int>(easeType);
    if (index >= 0 && index < SIMPLE_COUNT) return SIMPLE[index](from, change, value);
    if (index >= SIMPLE_COUNT && index < SIMPLE_COUNT + AMPLITUDE_COUNT)
        return AMPLITUDE[index - SIMPLE_COUNT](from, change, value, amplitude, amplitudeDuration);
    // A number outside both tables jumps straight to the end value.
    return to;
}

glm::vec2 Easing::EaseVector2(EaseType e, glm::vec2 from, glm::vec2 to, float value, bool clamp,
                              float amplitude, float duration) {
    return {Ease(e, from.x, to.x, value, clamp, amplitude, duration),
            Ease(e, from.y, to.y, value, clamp, amplitude, duration)};
}

glm::vec3 Easing::EaseVector3(EaseType e, glm::vec3 from, glm::vec3 to, float value, bool clamp,
                              float amplitude, float duration) {
    return {Ease(e, from.x, to.x, value, clamp, amplitude, duration),
            Ease(e, from.y, to.y, value, clamp, amplitude, duration),
            Ease(e, from.z, to.z, value, clamp, amplitude, duration)};
}

glm::vec4 Easing::EaseColor(EaseType e, glm::vec4 from, glm::vec4 to, float value, bool clamp,
                            float amplitude, float duration) {
    return {Ease(e, from.r, to.r, value, clamp, amplitude, duration),
            Ease(e, from.g, to.g, value, clamp, amplitude, duration),
            Ease(e, from.b, to.b, value, clamp, amplitude, duration),
            Ease(e, from.a, to.a, value, clamp, amplitude, duration)};
}

}  // namespace Common::Utils
