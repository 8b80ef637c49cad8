/*
 * Decides by session count and by chance whether a context gets its ad. The ids given to the
 * constructor fix which settings are described and which contexts can pass; each answer reads the
 * current settings and stores nothing.
 */
#include "game/model/modules/SimpleAdRequirementsModule.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/PlayerSession.h"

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

bool SimpleAdRequirementsModule::HasToShowAdForContext(const std::string& contextId) const {
    if (std::find(contextIds->begin(), contextIds->end(), contextId) == contextIds->end()) return false;
    // The comparison is strict: with a minimum of 3, session 4 is the first that can pass. The
    // random number is drawn only once that holds.
    return MinSessions(contextId) < Common::PlayerSession::GetSessionNo() &&
           eng::Random::value() <= Probability(contextId);
}

}  // namespace Common::Managers
