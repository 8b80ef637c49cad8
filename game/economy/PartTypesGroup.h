#pragma once
// One area of the car (a wheel, the engine, ...) as a job topic: its slots, the camera framing of the
// area view and the largest summed dismantling depth a job of this area may ask for.
#include <memory>
#include <string>
#include <vector>

#include "game/economy/GarageCameraConfig.h"
#include "game/economy/PartGroup.h"

namespace Gameplay {

struct PartTypesGroup {
    std::string name;
    Part::PartType groupType = Part::PartType::None;
    std::vector<std::shared_ptr<PartGroup>> parts;  // copies of an area share these slots
    GarageCameraConfig cameraConfig;
    float depthSummarized = 0;
};

}  // namespace Gameplay
