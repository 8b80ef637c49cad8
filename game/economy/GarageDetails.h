#pragma once
// A garage as the garage choice list shows it; its index in GameConfig::garageDetails is its id.
#include <string>

#include "game/economy/Picture.h"

namespace Gameplay {

struct GarageDetails {
    Picture sprite;
    std::string sceneName;  // "Garage" + index
};

}  // namespace Gameplay
