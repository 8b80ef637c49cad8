/*
 * Declares four settings for each context id and decides from them whether an ad is due. The
 * shared id list must not be null, and an id outside it never gets an ad, as its keys were not
 * declared here.
 */
#include "game/ads/LevelBasedAdRequirementsModule.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/PlayerSession.h"

namespace Common::Managers {

LevelBasedAdRequirementsModule::LevelBasedAdRequirementsModule(
    std::shared_ptr<const std::vector<std::string>> ids)
    : contextIds(std::move(ids)) {}

void LevelBasedAdRequirementsModule::FillModelDescription(Common::Model::ModelDescription& d) {
    for (const auto& id : *contextIds) {
        d.AddDescription(keyMinSessions(id), std::int32_t{0});
        d.AddDescription(keyMinLevels(id), std::int32_t{0});
        d.AddDescription(keyLevelsDivider(id), std::int32_t{0});
        d.AddDescription(keyProbability(id), 0.0f);
    }
}

bool LevelBasedAdRequirementsModule::HasToShowAdForContext(const std::string& contextId, int levelsFinished,
                                                           int lastPlayedLevelNo) const {
    if (context().isAdsFree) return false;
    if (std::find(contextIds->begin(), contextIds->end(), contextId) == contextIds->end()) return false;
    const auto& s = settings();
    const int divider = s.GetInt(keyLevelsDivider(contextId));
    // With minlevels 5, minsessions 3 and levelsdivider 4, level 8 qualifies from the fifth
    // finished level and the fourth session on, because the session test is strict. A divider
    // below 2 skips the remainder test, which also avoids dividing by zero. The random draw comes
    // last, so it is made only when the other tests pass.
    return levelsFinished >= s.GetInt(keyMinLevels(contextId)) &&
           s.GetInt(keyMinSessions(contextId)) < Common::PlayerSession::GetSessionNo() &&
           (divider < 2 || lastPlayedLevelNo % divider == 0) &&
           eng::Random::value() <= s.GetFloat(keyProbability(contextId));
}

}  // namespace Common::Managers
