#pragma once
// The garage scenes "Garage0" ... : a lit workshop with floor markings, walls, a two-post lift whose
// platform carries the car pivot, shelves, and tool boards whose props show the owned tools.
#include <memory>

#include "content/catalogue/CatalogueData.h"

namespace eng {
class GameObject;
class Sprite;
}  // namespace eng

namespace content {

class GarageGenerator {
public:
    // Builds the garage's objects into the scene being built; returns its root.
    static eng::GameObject* Build(const GarageData& garage, int index, int toolCount);
    // The garage's picture for the garage list.
    static std::shared_ptr<eng::Sprite> Picture(const GarageData& garage);
};

}  // namespace content
