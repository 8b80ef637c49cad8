#pragma once
// One garage scene's configuration: where the car and the camera stand, the whole-car framing and
// the props that show the owned tools (prop i is shown exactly when tool i is owned).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/economy/GarageCameraConfig.h"

namespace Gameplay {

class GarageConfig final : public eng::Behaviour {
public:
    eng::Handle<eng::Transform> carPivot;
    eng::Handle<eng::Transform> cameraPivot;
    GarageCameraConfig cameraConfig;
    std::vector<eng::Handle<eng::GameObject>> upgradesObjects;

    void UpdateGarageUpgrades();

protected:
    void Awake() override { UpdateGarageUpgrades(); }
};

}  // namespace Gameplay
