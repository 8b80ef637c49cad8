#pragma once
// A visible suspension part (a hub with what hangs on it) that rides up and down with a physics wheel.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/WheelCollider.h"

namespace Gameplay {

struct SuspensionWheel {
    eng::Handle<eng::WheelCollider> wheelCollider;
    eng::Handle<eng::GameObject> SuspensionParent;
};

}  // namespace Gameplay
