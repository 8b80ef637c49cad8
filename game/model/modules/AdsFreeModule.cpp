/*
 * Declares the keys with their defaults and reads them back one by one. A getter must ask for the
 * type its key was declared with, because the getters used here have no fallback and throw when
 * the key is missing from that type's map.
 */
#include "game/model/modules/AdsFreeModule.h"

namespace Common::Managers {

void AdsFreeModule::FillModelDescription(Common::Model::ModelDescription& descriptions) {
    descriptions.AddDescription(keyAndroidAdsFreeAppURL(), std::string());
    descriptions.AddDescription(keyiOSAdsFreeAppURL(), std::string());
    descriptions.AddDescription(keyAdsFreeEnabled(), false);
    // Zero keeps IsWatchAdsToRemoveAdsEnabled false until the settings hold a positive count.
    descriptions.AddDescription(keyAdsToWatch(), std::int32_t{0});
    descriptions.AddDescription(keyInterstitialInsteadOfRewarded(), true);
}

std::string AdsFreeModule::GetAndroidAdsFreeAppURL() const {
    return settings().GetString(keyAndroidAdsFreeAppURL());
}

std::string AdsFreeModule::GetiOSAdsFreeAppURL() const {
    return settings().GetString(keyiOSAdsFreeAppURL());
}

bool AdsFreeModule::IsAdsFreeButtonEnabled() const {
    return settings().GetBool(keyAdsFreeEnabled());
}

std::int32_t AdsFreeModule::GetAdsToWatchToRemoveAds() const {
    return settings().GetInt(keyAdsToWatch());
}

bool AdsFreeModule::IsInterstitialInsteadOfRewarded() const {
    return settings().GetBool(keyInterstitialInsteadOfRewarded());
}

}  // namespace Common::Managers
