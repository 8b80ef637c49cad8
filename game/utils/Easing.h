#pragma once
// The easing curves (Penner's equations for a duration of 1, in 32-bit floats): fades, colour easing,
// the steering wheel's spring-back and the job generator's rarity all map progress 0..1 through them.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/utils/EaseType.h"

namespace Common::Utils {

class Easing {
public:
    // Progress exactly 0 gives `from` and exactly 1 gives `to`, whatever the curve. Without clamping,
    // progress outside 0..1 goes to the curve unchanged. The amplitude is read by no curve today; the
    // bounce curves take `amplitudeDuration` as their duration.
    static float Ease(EaseType easeType, float from, float to, float value, bool clamp = true,
                      float amplitude = 1.0f, float amplitudeDuration = 1.0f);

    static glm::vec2 EaseVector2(EaseType easeType, glm::vec2 from, glm::vec2 to, float value,
                                 bool clamp = true, float amplitude = 1.0f, float amplitudeDuration = 1.0f);
    static glm::vec3 EaseVector3(EaseType easeType, glm::vec3 from, glm::vec3 to, float value,
                                 bool clamp = true, float amplitude = 1.0f, float amplitudeDuration = 1.0f);
    // Colours as red, green, blue, alpha.
    static glm::vec4 EaseColor(EaseType easeType, glm::vec4 from, glm::vec4 to, float value,
                               bool clamp = true, float amplitude = 1.0f, float amplitudeDuration = 1.0f);
};

}  // namespace Common::Utils
