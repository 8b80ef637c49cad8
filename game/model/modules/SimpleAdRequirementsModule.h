#pragma once
// Per ad context: the sessions to play before ads and the chance of one. Screens ask it whether an
// ad opportunity turns into an ad; it does not consult the ad-free state.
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
    // False for a context the module was not made with; a fresh random number on every question.
    bool HasToShowAdForContext(const std::string& contextId) const;

private:
    std::shared_ptr<const std::vector<std::string>> contextIds;
};

}  // namespace Common::Managers
