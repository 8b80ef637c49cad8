#pragma once
// The AdMob network as a waterfall step; the ad tag is not used by this network.
#include "game/waterfall/IAdWaterfallStep.h"

namespace Common::Waterfall {

class AdMobAdWaterfallStep final : public IAdWaterfallStep {
public:
    void ShowInterstitialAd(const std::string& adTag, OnShowAdFailed onShowAdFailed) override;
    void ShowRewardedAd(const std::string& adTag, OnShowRewardedAdCompleted onCompleted,
                        OnShowAdFailed onShowAdFailed) override;
    void ShowBanner(const std::string& adTag, OnShowAdFailed onShowAdFailed) override;
    void HideBanner() override;
    std::string Description() const override { return "AdMobAdWaterfallStep"; }
};

}  // namespace Common::Waterfall
