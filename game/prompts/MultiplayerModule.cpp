/*
 * Reads one integer setting as a switch: 0, the default, and negative values mean off. The value
 * is also logged when the model has been downloaded.
 */
#include "game/prompts/MultiplayerModule.h"

#include <cstdint>

#include "engine/core/Log.h"

namespace Common::Managers {

void MultiplayerModule::FillModelDescription(Common::Model::ModelDescription& d) {
    d.AddDescription(keyShowMultiplayer(), std::int32_t{0});
}

void MultiplayerModule::OnModelDownloaded() {
    eng::Log::Info("SHOW MULTI: " + std::to_string(settings().GetInt(keyShowMultiplayer())));
}

bool MultiplayerModule::MultiplayerEnabled() const {
    return settings().GetInt(keyShowMultiplayer()) > 0;
}

}  // namespace Common::Managers
