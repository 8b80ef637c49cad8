#pragma once
// One corner of a drivable car as its template authors it: the physics wheel, the visible wheel that
// follows it, whether the motor drives it, and what the anti-roll bar last read from its suspension.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"

namespace Gameplay {

struct Wheel {
    eng::Handle<eng::WheelCollider> wheelCollider;
    eng::Handle<eng::GameObject> WheelDummy;
    bool Driving = false;  // this, not the car's drivetrain, decides which wheels the motor turns
    float Travel = 0;      // share of the suspension distance; kept while the wheel is in the air
    eng::WheelHit wheelHit;
    bool Grounded = false;
};

}  // namespace Gameplay
