#pragma once
// The drivable side of a car template: the physics body and its box, the four physics wheels on the
// template's wheel places, the car controller with the visible wheels it turns, the motor-power feed
// and the suspension parts that ride with the wheels. Tuned per car shape so that each model drives
// well on the test track and stays on its wheels in normal turns.
#include "content/cars/CarGeometry.h"

namespace eng {
class GameObject;
}
namespace Gameplay {
class CarForAssembling;
}

namespace content {

// km/h that every car reaches with the gas held (the motor gives no more above it).
constexpr float TEST_DRIVE_TOP_SPEED = 70;

// `root` is the car template's root with its CarForAssembling filled and its "WheelColliders/
// WheelColliderXX" and "CenterOfMass" places made.
void AddVehicleRig(eng::GameObject* root, Gameplay::CarForAssembling& car, const CarGeometry& geometry);

}  // namespace content
