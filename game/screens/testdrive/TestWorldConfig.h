#pragma once
// Marks the root of the test-track template and names where the test-drive car is placed.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Gameplay {

class TestWorldConfig final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> carPivot;
};

}  // namespace Gameplay
