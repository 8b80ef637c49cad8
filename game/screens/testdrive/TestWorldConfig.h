#pragma once
// Marks the root of the test-track template, names where the test-drive car is placed and carries the
// road's centre line (in the root's coordinates), along which a lost car is put back.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/screens/testdrive/RoadLine.h"

namespace Gameplay {

class TestWorldConfig final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> carPivot;
    RoadLine road;
};

}  // namespace Gameplay
