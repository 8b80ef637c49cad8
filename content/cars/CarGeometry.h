#pragma once
// The shapes of one car model: its chassis meshes and, for every slot of the catalogue, the mesh and
// mounting pose of each variant, all in the car's own space (+Z forward, +Y up, -X left). The car
// template and the part icons are built from it.
#include <map>
#include <string>
#include <vector>

#include "content/geometry/MeshData.h"
#include "engine/core/Math.h"
#include "game/economy/PartGroup.h"

namespace content {

struct CarDimensions {
    float length, width, wheelBase, track, wheelRadius, tyreWidth;
    float sill, bonnet, belt, roof, deck;  // heights
    float cabinFront, cabinRear;           // z of the windscreen base and of the rear window base
    float frontOverhangShift = 0;          // moves the wheels forward (+) or back along the body
    bool bed = false;                      // an open load bed behind the cab
};

struct PartModel {
    ShapedMesh mesh;
    eng::vec3 position{0};  // the part's pivot (a hinge for opening parts)
    eng::quat rotation{1, 0, 0, 0};
};

struct CarGeometry {
    std::string shape;
    CarDimensions dims;
    std::vector<std::pair<std::string, ShapedMesh>> chassis;  // named pieces of the body shell
    std::map<std::string, std::vector<PartModel>> variants;   // slot name -> one model per variant
    std::map<std::string, eng::vec3> openingAngles;           // slot name -> hinge angles of this body
    eng::vec3 wheelCentre[4];                                 // FL, FR, RL, RR
    eng::vec3 centreOfMass{0};

    // Models every slot of the list (variants in list order) for the named shape.
    static CarGeometry Make(const std::string& shape,
                            const std::vector<std::shared_ptr<Gameplay::PartGroup>>& slots);
    static CarDimensions DimensionsOf(const std::string& shape);
};

}  // namespace content
