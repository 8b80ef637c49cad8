#pragma once
// The object template of a car model ("Cars/" + name among the resources; GameConfig::cars lists the
// same templates). Every copy is built fresh, with materials of its own so that painting one car
// never paints another; meshes are shared between copies (MeshFilter::mesh() gives a part its own
// copy before its vertex colours change). A copy looks like this, +Z forward, +Y up, -X left, origin on
// the ground between the wheels:
//
//   <car name>            CarForAssembling (carPartTypes, PartGroups with every variant's object,
//                         CarBodyPart, CarChassis, CarCollider, colorVariations, BaseCarMass,
//                         drivetrain) and the Rigidbody, weighing what the fitted parts make it
//     Body                area object of the Body parts
//       Chassis           the painted shell (CarChassis); Glass, Roof, Pillars, Grille, ... below it
//       <part name>       one object per variant, named by the part's Name, the fitted one active
//     WheelFL ... WheelRR, Engine, ExhaustSystem    area objects holding their parts the same way
//     CarCollider         empty: the body's tap collider and marker are added when the car is created
//     WheelColliders      WheelColliderFL, -FR, -RL, -RR: the physics wheels (eng::WheelCollider),
//                         hung so that at half travel under the car's weight each sits where its
//                         visible wheel is drawn
//     CenterOfMass        marker at the body's centre of mass (the Rigidbody has it set already)
//
// Every part object carries a MeshFilter and a MeshRenderer (its mesh has vertex colours) and lies
// directly under its area's object; creating the CarForAssembling moves each fitted part under the
// part it is mounted on (its slot's Dependency), as the assembly rules say, so that a removed part
// goes back to its area. An opening part's object sits on its hinge: rotating it by its
// interactionMenu.OpeningAngle opens it. No part has a collider yet: the car's creation adds the
// convex mesh colliders that tap picking uses (on CAR_PARTS_LAYER, below).
#include <memory>

#include "content/cars/CarGeometry.h"
#include "content/catalogue/CatalogueData.h"
#include "game/economy/CarModel.h"

namespace content {

// Every object below the area objects, and CarCollider, lies on this layer: tap picking casts its
// rays at it, and it collides with nothing, so that the parts' colliders never touch the ground or
// the lift. The root and the wheel colliders stay on the default layer.
inline constexpr int CAR_PARTS_LAYER = 8;
inline constexpr const char* CAR_PARTS_LAYER_NAME = "NoCollide";
// Names the layer and takes it out of every collision of the running physics world.
void RegisterCarPartsLayer();

// The car model entry (template, paint jobs, slots) of one car of the catalogue.
std::shared_ptr<Gameplay::CarModel> MakeCarModel(const CatalogueData& data, const CarData& car);

// The mesh of a catalogue variant in the named car shape (for part icons), or null.
const PartModel* FindPartModel(const CarGeometry& geometry, const CatalogueData& data,
                               const std::string& slot, const std::string& variant);

}  // namespace content
