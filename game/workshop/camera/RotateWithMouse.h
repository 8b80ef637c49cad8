#pragma once
// Spins its object slowly about its own up axis, and lets a held pointer turn it instead (a showroom
// piece). Where it sits is up to the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Gameplay {

class RotateWithMouse final : public eng::Behaviour {
public:
    float sensitivity = 1;
    eng::vec3 mouseReference{0};
    eng::vec3 rotation{0};

protected:
    void Update() override;
};

}  // namespace Gameplay
