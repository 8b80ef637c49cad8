/*
 * Keeps a registry of the lights that exist, from which Strongest() picks one, and holds the
 * ambient colour shared by the whole program.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> all;
    return all;
}
vec4 ambient{0.38f, 0.38f, 0.42f, 1.0f};
}  // namespace

Light::Light() {
    Registry().push_back(this);
}

Light::~Light() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Light*>& Light::All() {
    return Registry();
}

Light* Light::Strongest() {
    Light* best = nullptr;
    for (auto* l : Registry()) {
        if (l->gameObject() == nullptr || !l->isActiveAndEnabled() || l->IsDestroyRequested()) continue;
        // Strictly greater, so among equally bright lights the one created first wins and the
        // choice does not flip between calls.
        if (best == nullptr || l->intensity > best->intensity) best = l;
    }
    return best;
}

vec4 RenderSettings::ambientLight() {
    return ambient;
}

void RenderSettings::SetAmbientLight(const vec4& color) {
    ambient = color;
}

}  // namespace eng
