#pragma once
// A directional light shining along its object's forward axis. The renderer lights with the brightest
// enabled one, plus RenderSettings' ambient light.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

enum class LightType { Directional };

class Light final : public Behaviour {
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    vec4 color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    static const std::vector<Light*>& All();
    // The brightest enabled light on an active object, or null.
    static Light* Strongest();
};

// Scene-wide rendering values.
class RenderSettings {
public:
    static vec4 ambientLight();
    static void SetAmbientLight(const vec4& color);
};

}  // namespace eng
