#pragma once
// The authored catalogue as read from content/data/catalogue.json: areas with their slots and
// variants, tools, cars with their paint, garages and customers. Read errors name the bad entry.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/economy/PartTypesGroup.h"
#include "game/workshop/CarForAssembling.h"

namespace content {

class CatalogueDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ToolData {
    std::string name;
    std::vector<std::string> unlocks;
};

struct PaintData {
    std::string name;
    eng::vec3 color{1};
};

struct CarData {
    std::string name;
    std::string shape;  // hatchback, sedan or pickup
    int baseMass = 0;
    Gameplay::CarForAssembling::Drivetrain drivetrain = Gameplay::CarForAssembling::Drivetrain::FWD;
    std::string paintMaterial;
    std::vector<std::string> prefer;  // a variant whose name contains one of these is fitted first
    std::vector<PaintData> colors;
};

struct GarageData {
    std::string scene;
    std::string name;
    eng::vec3 size{10, 5, 8};
    eng::vec3 wall{0.8f}, floor{0.5f}, accent{0.5f};
    Gameplay::GarageCameraConfig camera;
};

struct CustomerData {
    std::string name;
    std::string photo;
};

struct CatalogueData {
    std::vector<Gameplay::PartTypesGroup> areas;  // variants carry no scene objects here
    std::vector<ToolData> tools;
    std::vector<CarData> cars;
    std::vector<GarageData> garages;
    std::vector<CustomerData> customers;

    static CatalogueData Parse(std::string_view jsonText);
    static CatalogueData LoadFile(const std::string& path);
    // The catalogue shipped with the game.
    static const CatalogueData& Shipped();
    static std::string ShippedPath();
};

// The car's slots: copies of the catalogue's, with the car's preferred variant first.
std::vector<std::shared_ptr<Gameplay::PartGroup>> CarSlots(const CatalogueData& data, const CarData& car);

}  // namespace content
