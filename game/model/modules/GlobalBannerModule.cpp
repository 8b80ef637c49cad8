/*
 * Decides whether to show the banner with a fresh random draw on each call, so two calls in a row
 * can disagree.
 */
#include "game/model/modules/GlobalBannerModule.h"

#include "engine/core/Random.h"
#include "game/core/PlayerSession.h"

namespace Common::Managers {

void GlobalBannerModule::FillModelDescription(Common::Model::ModelDescription& descriptions) {
    descriptions.AddDescription(keyMinSessions(), std::int32_t{0});
    descriptions.AddDescription(keyProbability(), 1.0f);
}

std::int32_t GlobalBannerModule::MinSessions() const {
    return settings().GetInt(keyMinSessions());
}

float GlobalBannerModule::Probability() const {
    return settings().GetFloat(keyProbability());
}

bool GlobalBannerModule::HasToShowGlobalBanner() const {
    // Tested first, so no random number is drawn for an ad-free player.
    if (context().isAdsFree) return false;
    return RequirementsFulfilled(MinSessions(), Probability());
}

bool GlobalBannerModule::RequirementsFulfilled(int minSessions, float probability) {
    // The session test is strict: with minSessions 3, session 4 is the first to pass. No draw
    // happens when it fails.
    return Common::PlayerSession::GetSessionNo() > minSessions && eng::Random::value() <= probability;
}

}  // namespace Common::Managers
