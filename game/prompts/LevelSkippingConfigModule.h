#pragma once
// The framework's level-skip threshold: from which level on a rewarded video may skip it. This game
// does not create it.
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class LevelSkippingConfigModule : public ModelModule {
public:
    static std::string keyMinFailures() { return "rewardedad.minfailures"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    bool IsLevelSkippable(int levelNo) const { return levelNo >= GetFailuresCountToSeeRewardedAd(); }
    int GetFailuresCountToSeeRewardedAd() const;
};

}  // namespace Common::Managers
