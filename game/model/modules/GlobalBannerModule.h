#pragma once
// The thresholds of the global banner.
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class GlobalBannerModule : public ModelModule {
public:
    static std::string keyMinSessions() { return "global.banner.minsessions"; }
    static std::string keyProbability() { return "global.banner.probability"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::int32_t MinSessions() const;
    float Probability() const;

    // False when ad-free; otherwise the sessions and chance thresholds of RequirementsFulfilled.
    bool HasToShowGlobalBanner() const;
    static bool RequirementsFulfilled(int minSessions, float probability);
};

}  // namespace Common::Managers
