#pragma once
// The framework's multiplayer switch ("show.multiplayer" above 0). This game does not create it.
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class MultiplayerModule : public ModelModule {
public:
    static std::string keyShowMultiplayer() { return "show.multiplayer"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override;

    bool MultiplayerEnabled() const;
};

}  // namespace Common::Managers
