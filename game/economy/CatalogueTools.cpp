/*
 * Gathers parts and slots across cars without repeats, paints a car and sorts a difficulty value
 * into a band. Both gathering functions use the name as identity and keep the first object met, so
 * the order of the cars decides which object represents a shared name.
 */
#include "game/economy/CatalogueTools.h"

#include <algorithm>
#include <unordered_set>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/GameConfig.h"

namespace Gameplay::CatalogueTools {

std::vector<std::shared_ptr<Part>> GetParts(const std::vector<std::shared_ptr<const CarModel>>& cars) {
    std::vector<std::shared_ptr<Part>> out;
    std::unordered_set<std::string> seen;
    for (auto& car : cars)
        if (car)
            for (auto& slot : car->partGroups)
                for (auto& part : slot->Parts)
                    if (seen.insert(part->Name).second) out.push_back(part);
    return out;
}

// Before a configuration is loaded this gives an empty list.
std::vector<std::shared_ptr<Part>> GetParts() {
    if (!GameConfig::instance) return {};
    return GetParts(GameConfig::instance->cars);
}

std::vector<std::shared_ptr<PartGroup>> GetPartGroups(
    const std::vector<std::shared_ptr<const CarModel>>& cars) {
    std::vector<std::shared_ptr<PartGroup>> out;
    std::unordered_set<std::string> seen;
    for (auto& car : cars)
        if (car)
            for (auto& slot : car->partGroups)
                if (seen.insert(slot->GroupName).second) out.push_back(slot);
    return out;
}

void ApplyColorToCar(eng::GameObject* car, const CarColorVariation& colorVariation) {
    // An empty name must stop here, because searching for an empty text succeeds in every material
    // name and the whole car would be painted.
    if (car == nullptr || colorVariation.materialToChange.empty()) return;
    for (auto* renderer : car->GetComponentsInChildren<eng::MeshRenderer>(true))
        for (auto& material : renderer->sharedMaterials()) {
            if (!material || material->GetName().find(colorVariation.materialToChange) == std::string::npos)
                continue;
            // A texture takes precedence, and the variation's colour is then not applied.
            if (colorVariation.textureToChange)
                material->SetMainTexture(colorVariation.textureToChange);
            else
                material->SetColor(colorVariation.color);
        }
}

Mechanic::Difficulties ToEnum(float value) {
    if (!(value >= 0.0f)) value = 0.0f;  // NaN counts as the easiest band
    // Limiting the value to 1 before the cast keeps huge inputs within int's range. A value of 0.5
    // gives 1.5 and so band 1; exactly 1 gives 3, which the next line lowers to 2, the last band.
    int band = static_cast<int>(std::min(value, 1.0f) * 3.0f);
    return static_cast<Mechanic::Difficulties>(std::min(band, 2));
}

}  // namespace Gameplay::CatalogueTools
