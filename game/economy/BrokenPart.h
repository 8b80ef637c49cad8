#pragma once
// One slot a job breaks, with the health its fitted variant gets in the workshop.
#include <memory>
#include <string>

#include "game/economy/PartGroup.h"

namespace Gameplay {

struct BrokenPart {
    std::shared_ptr<PartGroup> partGroup;
    std::string groupName;
    int health = 0;
};

}  // namespace Gameplay
