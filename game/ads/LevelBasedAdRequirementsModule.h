#pragma once
// The framework's level-based ad rule: after enough finished levels and sessions, on every
// levelsdivider-th level, with a chance. This game does not create it; it is kept for games with levels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class LevelBasedAdRequirementsModule : public ModelModule {
public:
    explicit LevelBasedAdRequirementsModule(std::shared_ptr<const std::vector<std::string>> contextIds);

    static std::string keyMinSessions(const std::string& id) { return "ad." + id + ".minsessions"; }
    static std::string keyMinLevels(const std::string& id) { return "ad." + id + ".minlevels"; }
    static std::string keyLevelsDivider(const std::string& id) { return "ad." + id + ".levelsdivider"; }
    static std::string keyProbability(const std::string& id) { return "ad." + id + ".probability"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    bool HasToShowAdForContext(const std::string& contextId, int levelsFinished, int lastPlayedLevelNo) const;

private:
    std::shared_ptr<const std::vector<std::string>> contextIds;
};

}  // namespace Common::Managers
