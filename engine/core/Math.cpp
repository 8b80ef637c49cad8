/*
 * Converts between angles, axes, directions and quaternions, and adds scalar helpers for blending
 * and wrapping. Angles come in and go out as degrees and become radians only around the
 * trigonometric calls. ToEuler relies on the multiplication order in Euler, so the two must change
 * together. Near-zero axes and directions give the identity rotation or an angle of 0 instead of
 * NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

quat Euler(float x, float y, float z) {
    return AngleAxis(y, VEC_UP) * AngleAxis(x, VEC_RIGHT) * AngleAxis(z, VEC_FORWARD);
}

vec3 ToEuler(const quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[column][row]; with R = Ry * Rx * Rz, row 1 holds (cx sz, cx cz, -sx).
    float m12 = m[2][1];
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float y, z;
    // 0.9999 is the sine of about 89.2 degrees; beyond it cos x is so small that both atan2 calls
    // below would work on rounding noise.
    if (std::abs(m12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: only y + z or y - z is defined, put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float degrees) {
        float r = std::fmod(degrees, 360.0f);
        if (r < 0) r += 360.0f;
        // fmod keeps the sign, so -90 becomes 270, but a tiny negative angle rounds up to 360
        // itself and must fold to 0.
        if (r >= 359.9999f) r = 0;
        return r;
    };
    return {wrap(x * RAD2DEG), wrap(y * RAD2DEG), wrap(z * RAD2DEG)};
}

quat AngleAxis(float degrees, const vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-8f) return quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * DEG2RAD, axis / len);
}

quat LookRotation(const vec3& forward, const vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-8f) return quat(1, 0, 0, 0);
    vec3 f = forward / len;
    vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so another axis stands in: world up,
    // or world forward when f is itself nearly vertical.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? VEC_UP : VEC_FORWARD, f);
    r = glm::normalize(r);
    vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const quat& a, const quat& b) {
    // A quaternion and its negation are the same rotation, hence the absolute value.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * RAD2DEG;
}

float Angle(const vec3& from, const vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * RAD2DEG;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
float Repeat(float t, float length) {
    // floor rather than truncation makes negative input wrap upwards: Repeat(-1, 3) is 2.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it is 340, which becomes
    // -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-35f);
}

}  // namespace eng
