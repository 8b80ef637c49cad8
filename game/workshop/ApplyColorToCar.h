#pragma once
// Paints a car: every shared material of its renderers whose name contains the paint job's material
// name takes the job's texture, or its colour when it has no texture. Shared materials are changed, so
// every object of the car that uses the paint takes it. Used by the workshop and the test drive.
#include "engine/core/GameObject.h"
#include "game/economy/CarColorVariation.h"

namespace Misc {

void ApplyColorToCar(eng::GameObject* car, const Gameplay::CarColorVariation& colorVariation);

}  // namespace Misc
