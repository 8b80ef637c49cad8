#pragma once
// Hides the lift platform while the camera carrying this component is below it, so that the car's
// underside can be seen (workshop and garage hub).
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"

namespace Gameplay {

class DeactivatePlatformWhenUnderGround final : public eng::Behaviour {
public:
    eng::Handle<eng::MeshRenderer> platformRenderer;
    float point = 0;  // world height below which the platform is hidden

    void Init(eng::GameObject* platform);

protected:
    void Update() override;
};

}  // namespace Gameplay
