#pragma once
// One variant of a car part, owned by its slot (PartGroup). Catalogue entries and the parts of a live
// car share this record; the scene fields are filled by the car when it is created.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/economy/InteractionMenu.h"
#include "game/economy/Picture.h"

namespace eng {
class Material;
}

namespace Gameplay {

struct PartGroup;
class CarPart;

struct Part {
    // The area of the car a part belongs to; the values are stored and compared as integers.
    enum class PartType {
        None = 0,
        Body = 1,
        WheelFL = 2,
        WheelFR = 3,
        WheelRL = 4,
        WheelRR = 5,
        Engine = 6,
        ExhaustSystem = 7
    };
    static constexpr int PART_TYPE_COUNT = 8;

    std::string Name;
    std::string Description;
    eng::Handle<eng::GameObject> gameobject;
    PartType partType = PartType::None;
    Picture Icon;
    int Price = 0;
    int Mass = 0;
    int Health = 100;
    bool HealthKnown = false;
    InteractionMenu interactionMenu;
    eng::quat DefaultRotation{1, 0, 0, 0};
    eng::vec3 DefaultPosition{0};
    eng::Handle<eng::Component> collider;
    eng::Handle<eng::Transform> DefaultParent;
    std::vector<std::shared_ptr<eng::Material>> materials;
    eng::Handle<CarPart> carPartScript;
    PartGroup* partGroup = nullptr;  // the owning slot, which outlives its parts
};

// "WheelFL"; "None" for values outside the enumeration.
const char* PartTypeName(Part::PartType type);
// The name in lower case, as translation keys use it ("wheelfl", "exhaustsystem").
std::string PartTypeKeyName(Part::PartType type);
std::optional<Part::PartType> PartTypeFromName(std::string_view name);

}  // namespace Gameplay
