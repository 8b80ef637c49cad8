/*
 * Keeps the switch as an integer, 0 by default, so it must be read with GetInt, not GetBool.
 */
#include "game/model/modules/LeaderboardsModule.h"

namespace Common::Managers {

void LeaderboardsModule::FillModelDescription(Common::Model::ModelDescription& descriptions) {
    descriptions.AddDescription(leaderboards(), std::int32_t{0});
}

bool LeaderboardsModule::LeaderboardsEnabled() const {
    return settings().GetInt(leaderboards()) == 1;
}

}  // namespace Common::Managers
