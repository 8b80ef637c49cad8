#pragma once
// Catalogue utilities: uniform picks with the engine's generator, the parts and slots of the cars,
// and the difficulty band of a value.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/economy/CarModel.h"
#include "game/economy/Mechanic.h"

namespace Gameplay::CatalogueTools {

// A uniform pick (index drawn in 0 ... count - 1) from the given stream; null with a warning for an
// empty list.
template <class T>
const T* Random(const std::vector<T>& list, eng::RandomGenerator& stream) {
    if (list.empty()) {
        eng::Log::Warning("Array is null or empty");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(stream.Range(0, static_cast<int>(list.size())))];
}
// The same with the engine's shared generator.
template <class T>
const T* Random(const std::vector<T>& list) {
    if (list.empty()) {
        eng::Log::Warning("Array is null or empty");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

// The parts of every slot of the cars, first occurrence of each name only, in order.
std::vector<std::shared_ptr<Part>> GetParts(const std::vector<std::shared_ptr<const CarModel>>& cars);
std::vector<std::shared_ptr<Part>> GetParts();
// The slots of the cars, first occurrence of each slot name only.
std::vector<std::shared_ptr<PartGroup>> GetPartGroups(
    const std::vector<std::shared_ptr<const CarModel>>& cars);

// Paints the car: every shared material of every mesh renderer in it whose name contains the
// variation's material name gets its texture, or its colour when it has no texture. Shared materials
// are changed, so everything that uses one takes the paint.
void ApplyColorToCar(eng::GameObject* car, const CarColorVariation& colorVariation);

// Clamped to 0 ... 1 and cut in thirds: 1/3 and above is MEDIUM, 2/3 and above HARD.
Mechanic::Difficulties ToEnum(float value);

}  // namespace Gameplay::CatalogueTools
