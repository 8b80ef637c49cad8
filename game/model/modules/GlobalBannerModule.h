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
};

}  // namespace Common::Managers
