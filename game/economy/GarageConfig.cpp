/*
 * Shows or hides the garage's props by matching each one to the tool at the same index in the live
 * upgrades catalogue. Props without a matching tool, or without a live catalogue, are hidden;
 * empty handles are skipped.
 */
#include "game/economy/GarageConfig.h"

#include "engine/core/GameObject.h"
#include "game/economy/GameConfig.h"
#include "game/economy/UpgradesConfig.h"

namespace Gameplay {

void GarageConfig::UpdateGarageUpgrades() {
    const UpgradesConfig* upgrades = GameConfig::upgradesConfig.Get();
    for (std::size_t i = 0; i < upgradesObjects.size(); ++i) {
        eng::GameObject* prop = upgradesObjects[i].Get();
        if (prop == nullptr) continue;
        bool owned = false;
        if (upgrades != nullptr && i < upgrades->toolsDetails.size())
            if (Tool* tool = upgrades->toolsDetails[i].Get()) owned = UpgradesConfig::IsOwned(*tool);
        prop->SetActive(owned);
    }
}

}  // namespace Gameplay
