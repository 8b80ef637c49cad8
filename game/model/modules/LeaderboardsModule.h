#pragma once
// The leaderboards switch of the title screen.
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class LeaderboardsModule : public ModelModule {
public:
    static std::string leaderboards() { return "leaderboards.enabled"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    // Only the value 1 switches them on.
    bool LeaderboardsEnabled() const;
};

}  // namespace Common::Managers
