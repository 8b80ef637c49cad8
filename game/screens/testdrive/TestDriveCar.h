#pragma once
// The car of a test drive: a fresh copy of a car model's template on the track's pivot, with its
// engine power and mass from the fitted parts, under the player's control, hanging without gravity
// until the ground is found below it.
#include "engine/core/Template.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace Gameplay {

namespace TestDriveCar {

eng::GameObject* Spawn(const eng::TemplatePtr& carTemplate, eng::Transform* pivot);

// Hangs each corner's brake disc (with the wheel on it) on the wheel dummy that the car controller
// spins and steers; the hub and what else is mounted on it stay with the suspension.
void MountSpinningParts(eng::GameObject* car);

}  // namespace TestDriveCar
}  // namespace Gameplay
