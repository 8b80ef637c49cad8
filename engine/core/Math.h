#pragma once
// Vector maths for the whole engine. World space is left-handed with +Y up and +Z forward; angles in
// the API are degrees, as the game's values are authored.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float DEG2RAD = 0.017453292519943295f;
constexpr float RAD2DEG = 57.29577951308232f;

// Rotation by z degrees about forward, then x about right, then y about up.
quat Euler(float x, float y, float z);
inline quat Euler(const vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}
// The angles of Euler() back from a rotation, each in [0, 360).
vec3 ToEuler(const quat& rotation);
quat AngleAxis(float degrees, const vec3& axis);
// A rotation whose forward (+Z) looks along `forward`, keeping `up` as close as possible.
quat LookRotation(const vec3& forward, const vec3& up = vec3(0, 1, 0));
float Angle(const quat& a, const quat& b);
float Angle(const vec3& from, const vec3& to);

inline constexpr vec3 VEC_FORWARD{0, 0, 1};
inline constexpr vec3 VEC_RIGHT{1, 0, 0};
inline constexpr vec3 VEC_UP{0, 1, 0};

float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference, degrees
bool Approximately(float a, float b);

}  // namespace eng
