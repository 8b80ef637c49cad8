#pragma once
// Per ad context: after how much total play time the first time-based ad comes, and the delay between
// later ones. The gate itself comes with the ad layer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class TimeBasedAdRequirementsModule : public ModelModule {
public:
    explicit TimeBasedAdRequirementsModule(std::shared_ptr<const std::vector<std::string>> contextIds);

    static std::string keyFirstTime(const std::string& contextId) { return "ad." + contextId + ".firsttime"; }
    static std::string keyNextTimeDelayAddition(const std::string& contextId) {
        return "ad." + contextId + ".nexttimedelayaddition";
    }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    const std::vector<std::string>& contexts() const { return *contextIds; }
    std::int32_t FirstTime(const std::string& contextId) const;
    std::int32_t NextTimeDelayAddition(const std::string& contextId) const;

private:
    std::shared_ptr<const std::vector<std::string>> contextIds;
};

}  // namespace Common::Managers
