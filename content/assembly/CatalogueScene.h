#pragma once
// The catalogue in the running game: the main scene's configuration tree (GameConfig with its parts,
// upgrades and jobs components), the car templates, the garage scenes, the test world, the customer
// photos and garage pictures as resources. Checked when built; a bad entry stops the start with an
// error that names it. Resources by name: templates "Cars/" + car name, "TestWorld" and
// "WorkshopCamera"; sprites "Customers/NN" (customer photos), "Garages/" + scene name (garage list
// pictures), "PartIcons/" + part name and "ToolIcons/" + tool name (once GL has drawn them) and
// "Cars/" + car name + "/" + colour name (the paint swatches, also each CarColorVariation's icon).
#include "content/catalogue/CatalogueData.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content {

// Registers the garage scenes, the templates and pictures, the counts the balance model needs and the
// car parts' layer (CAR_PARTS_LAYER of CarTemplate.h).
void RegisterCatalogue(const CatalogueData& data = CatalogueData::Shipped());
// Builds GameConfig and its children into the scene being built, makes it the live configuration
// and checks it (throws Gameplay::CatalogueError).
eng::GameObject* BuildGameConfig(const CatalogueData& data = CatalogueData::Shipped(),
                                 eng::Transform* parent = nullptr);

}  // namespace content
