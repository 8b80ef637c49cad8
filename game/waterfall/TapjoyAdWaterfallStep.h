#pragma once
// The Tapjoy network as a waterfall step: the placement is the ad tag (or "Common"/"Rewarded" when the
// model asks for simplified tags) followed by the step's floor suffix. Tapjoy serves no banners.
#include "game/waterfall/IAdWaterfallStep.h"

namespace Common::Waterfall {

class TapjoyAdWaterfallStep final : public IAdWaterfallStep {
public:
    explicit TapjoyAdWaterfallStep(std::string suffix) : suffix(std::move(suffix)) {}

    void ShowInterstitialAd(const std::string& adTag, OnShowAdFailed onShowAdFailed) override;
    // Counts as watched to the end as soon as the placement is shown.
    void ShowRewardedAd(const std::string& adTag, OnShowRewardedAdCompleted onCompleted,
                        OnShowAdFailed onShowAdFailed) override;
    void ShowBanner(const std::string&, OnShowAdFailed onShowAdFailed) override { onShowAdFailed(); }
    void HideBanner() override {}
    std::string Description() const override;

    const std::string suffix;

private:
    static bool SimplifiedTags();
};

}  // namespace Common::Waterfall
