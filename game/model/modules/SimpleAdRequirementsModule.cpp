#include "game/model/modules/SimpleAdRequirementsModule.h"

namespace Common::Managers {

SimpleAdRequirementsModule::SimpleAdRequirementsModule(std::shared_ptr<const std::vector<std::string>> ids)
    : contextIds(std::move(ids)) {}

void SimpleAdRequirementsModule::FillModelDescription(Common::Model::ModelDescription& d) {
    for (const auto& id : *contextIds) {
        d.AddDescription(keyMinSessions(id), std::int32_t{0});
        d.AddDescription(keyProbability(id), 0.0f);
    }
}

std::int32_t SimpleAdRequirementsModule::MinSessions(const std::string& contextId) const {
    return settings().GetInt(keyMinSessions(contextId));
}
float SimpleAdRequirementsModule::Probability(const std::string& contextId) const {
    return settings().GetFloat(keyProbability(contextId));
}

}  // namespace Common::Managers
