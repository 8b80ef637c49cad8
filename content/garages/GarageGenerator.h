#pragma once
// The garage scenes "Garage0" ... : a lit workshop with floor markings, four walls (a roller door in
// the front one), a two-post lift whose platform carries the car pivot, shelves, a workbench and tool
// boards whose props show the owned tools. The scene's root, named as the scene, carries the
// GarageConfig: carPivot on the lift platform (whose box collider the car's wheels stand on),
// cameraPivot above the lift, the whole-car cameraConfig and one upgradesObjects prop per tool.
#include <memory>

#include "content/catalogue/CatalogueData.h"
#include "content/geometry/MeshData.h"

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
    // The prop of the tool at `index` on the tool boards (brake tools, socket set, spring compressor,
    // trolley jack, then round again), `accent` being the garage's colour.
    static MeshData ToolProp(int index, eng::vec4 accent);
};

}  // namespace content
