#include "game/model/modules/GlobalBannerModule.h"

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

}  // namespace Common::Managers
