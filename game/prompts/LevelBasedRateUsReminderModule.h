#pragma once
// The framework's rate-us reminder by level: on firstlevel and every nextleveldivider-th level from
// there, each level once, until the player rated. This game does not create it.
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class LevelBasedRateUsReminderModule : public ModelModule {
public:
    static std::string keyFirstLevel() { return "rateusreminder.firstlevel"; }
    static std::string keyNextLevelDivider() { return "rateusreminder.nextleveldivider"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    bool HasToShowRateReminderForLevel(int levelNo) const;
    static void RatedAlready();
};

}  // namespace Common::Managers
