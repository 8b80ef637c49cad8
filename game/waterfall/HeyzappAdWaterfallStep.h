#pragma once
// The Heyzap network as a waterfall step, through the current Heyzap manager's callbacks.
#include "game/waterfall/IAdWaterfallStep.h"

namespace Common::Waterfall {

class HeyzappAdWaterfallStep final : public IAdWaterfallStep {
public:
    void ShowInterstitialAd(const std::string& adTag, OnShowAdFailed onShowAdFailed) override;
    void ShowRewardedAd(const std::string& adTag, OnShowRewardedAdCompleted onCompleted,
                        OnShowAdFailed onShowAdFailed) override;
    void ShowBanner(const std::string& adTag, OnShowAdFailed onShowAdFailed) override;
    void HideBanner() override;
    std::string Description() const override { return "HeyzappAdWaterfallStep"; }
};

}  // namespace Common::Waterfall
