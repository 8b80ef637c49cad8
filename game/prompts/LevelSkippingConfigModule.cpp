/*
 * Supplies the threshold that IsLevelSkippable compares with the level number; the default 0 makes
 * every level from 0 up skippable.
 */
#include "game/prompts/LevelSkippingConfigModule.h"

#include <cstdint>

namespace Common::Managers {

void LevelSkippingConfigModule::FillModelDescription(Common::Model::ModelDescription& d) {
    d.AddDescription(keyMinFailures(), std::int32_t{0});
}

int LevelSkippingConfigModule::GetFailuresCountToSeeRewardedAd() const {
    return settings().GetInt(keyMinFailures());
}

}  // namespace Common::Managers
