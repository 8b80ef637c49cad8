#pragma once
// Marks a part's scene object and links it to its Part entry and slot. Tap picking and the
// dependency test (a part that has a CarPart among its direct children still carries a dependant)
// read it. Used by the workshop car and the test-drive car alike.
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/economy/Part.h"
#include "game/economy/PartGroup.h"

namespace Gameplay {

class CarPart final : public eng::Behaviour {
public:
    PartGroup* partGroup = nullptr;  // the car's slot, which the car keeps for its whole life
    Part* part = nullptr;
};

}  // namespace Gameplay
