#pragma once
// Per ad context: the sessions to play before ads and the chance of one. The gate itself comes with
// the ad layer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class SimpleAdRequirementsModule : public ModelModule {
public:
    explicit SimpleAdRequirementsModule(std::shared_ptr<const std::vector<std::string>> contextIds);

    static std::string keyMinSessions(const std::string& contextId) {
        return "ad." + contextId + ".minsessions";
    }
    static std::string keyProbability(const std::string& contextId) {
        return "ad." + contextId + ".probability";
    }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    const std::vector<std::string>& contexts() const { return *contextIds; }
    std::int32_t MinSessions(const std::string& contextId) const;
    float Probability(const std::string& contextId) const;

private:
    std::shared_ptr<const std::vector<std::string>> contextIds;
};

}  // namespace Common::Managers
