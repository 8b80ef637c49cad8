/*
 * Publishes one configuration component, and the catalogues found below its object, through static
 * handles that other code reads directly. Each call overwrites all four handles, so the
 * configuration that woke last is the live one.
 */
#include "game/economy/GameConfig.h"

#include "engine/core/GameObject.h"
#include "game/economy/JobsConfig.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"

namespace Gameplay {

eng::Handle<GameConfig> GameConfig::instance;
eng::Handle<PartsConfig> GameConfig::partsConfig;
eng::Handle<JobsConfig> GameConfig::jobsConfig;
eng::Handle<UpgradesConfig> GameConfig::upgradesConfig;

void GameConfig::MakeCurrent() {
    instance = this;
    partsConfig = gameObject()->GetComponentInChildren<PartsConfig>(true);
    jobsConfig = gameObject()->GetComponentInChildren<JobsConfig>(true);
    upgradesConfig = gameObject()->GetComponentInChildren<UpgradesConfig>(true);
}

}  // namespace Gameplay
