#pragma once
// Moves each visible suspension part to the height of its physics wheel, every frame, so hubs, brake
// calipers and springs follow the road under the test-drive car.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/vehicle/SuspensionWheel.h"

namespace Gameplay {

class SuspensionController final : public eng::Behaviour {
public:
    std::vector<SuspensionWheel> suspensionWheels;

protected:
    void LateUpdate() override;
};

}  // namespace Gameplay
