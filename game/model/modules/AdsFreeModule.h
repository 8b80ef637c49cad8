/*
 * Pairs key functions with getters, so that declaring and reading a value use the same string.
 */
#pragma once
// Where the ad-free edition is sold and whether watching ads can remove them.
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class AdsFreeModule : public ModelModule {
public:
    // A stored copy is looked up by a prefix plus this string, so after a change of key the values
    // saved under the old one are no longer found.
    static std::string keyAndroidAdsFreeAppURL() { return "android.adsfree.app.url"; }
    static std::string keyiOSAdsFreeAppURL() { return "ios.adsfree.app.url"; }
    static std::string keyAdsFreeEnabled() { return "adsfree.enabled"; }
    static std::string keyAdsToWatch() { return "adsfree.adstowatch"; }
    static std::string keyInterstitialInsteadOfRewarded() { return "ads.interstitial.instead.rewarded"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::string GetAndroidAdsFreeAppURL() const;
    std::string GetiOSAdsFreeAppURL() const;
    bool IsAdsFreeButtonEnabled() const;
    // Follows from the count, not from a switch of its own: 3 means enabled, 0 or a negative
    // number disabled.
    bool IsWatchAdsToRemoveAdsEnabled() const { return GetAdsToWatchToRemoveAds() > 0; }
    std::int32_t GetAdsToWatchToRemoveAds() const;
    bool IsInterstitialInsteadOfRewarded() const;
};

}  // namespace Common::Managers
