#pragma once
// A workshop tool the player can buy; owning it unlocks the slots it lists. Ownership is the count
// stored under toolName.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/economy/Picture.h"

namespace Gameplay {

class Tool final : public eng::Behaviour {
public:
    std::string toolName;
    Picture icon;
    std::vector<std::string> unlockedPartGroups;
};

}  // namespace Gameplay
