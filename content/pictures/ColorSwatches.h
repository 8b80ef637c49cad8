#pragma once
// The paint jobs of a car, each with a small side-view picture in its colour for the job list.
#include <vector>

#include "content/catalogue/CatalogueData.h"
#include "game/economy/CarColorVariation.h"

namespace content {

std::vector<Gameplay::CarColorVariation> MakeColorVariations(const CarData& car);

}  // namespace content
