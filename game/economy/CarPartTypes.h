#pragma once
// Which scene object of a car holds the parts of one area.
#include "engine/core/Handle.h"
#include "game/economy/Part.h"

namespace Gameplay {

struct CarPartTypes {
    Part::PartType partType = Part::PartType::None;
    eng::Handle<eng::GameObject> parent;
};

}  // namespace Gameplay
