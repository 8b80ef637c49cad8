#pragma once
// The object template of a car model: a root with the car's assembly data, one object per area, a
// mesh object per part variant (the fitted one shown), the chassis, the collider object, the four
// physics wheel places and the centre-of-mass marker. Each copy gets its own paint material.
#include <memory>

#include "content/cars/CarGeometry.h"
#include "content/catalogue/CatalogueData.h"
#include "game/economy/CarModel.h"

namespace content {

// The car model entry (template, paint jobs, slots) of one car of the catalogue.
std::shared_ptr<Gameplay::CarModel> MakeCarModel(const CatalogueData& data, const CarData& car);

// The mesh of a catalogue variant in the named car shape (for part icons), or null.
const PartModel* FindPartModel(const CarGeometry& geometry, const CatalogueData& data,
                               const std::string& slot, const std::string& variant);

}  // namespace content
