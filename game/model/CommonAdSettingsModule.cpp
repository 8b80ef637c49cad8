/*
 * Declares the shared advertising settings with their defaults and reads them back through the
 * same key functions, so a declaration and its getter cannot drift apart in name.
 */
#include "game/model/CommonAdSettingsModule.h"

namespace Common::Managers {

void CommonAdSettingsModule::FillModelDescription(Common::Model::ModelDescription& descriptions) {
    descriptions.AddDescription(keyAdMobBannerFormat(), true);
    // The explicit type marks this as a 32-bit integer setting, matching the GetInt that reads it.
    descriptions.AddDescription(keyCrosspromoHeadersCount(), std::int32_t{10});
    descriptions.AddDescription(keyCrosspromoXButtonEnabled(), false);
    descriptions.AddDescription(keySimplifiedTapjoyTags(), false);
}

// Like the other getters, usable only once the model manager has assigned the settings.
bool CommonAdSettingsModule::CanAdMobShowSmartBanners() const {
    return settings().GetBool(keyAdMobBannerFormat());
}

std::int32_t CommonAdSettingsModule::GetCrosspromoHeadersCountLimit() const {
    return settings().GetInt(keyCrosspromoHeadersCount());
}

bool CommonAdSettingsModule::IsCrosspromoXButtonEnabled() const {
    return settings().GetBool(keyCrosspromoXButtonEnabled());
}

bool CommonAdSettingsModule::UsesSimplifiedTapjoyTags() const {
    return settings().GetBool(keySimplifiedTapjoyTags());
}

}  // namespace Common::Managers
