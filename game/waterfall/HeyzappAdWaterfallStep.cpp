/*
 * Passes show requests on to the Heyzap manager and translates the callback kinds it reports into
 * the two callbacks of a waterfall step. The adapter holds no state of its own.
 */
#include "game/waterfall/HeyzappAdWaterfallStep.h"

#include "game/ads/HeyzapManagerV2.h"

namespace Common::Waterfall {

using Common::Managers::HeyzapManagerV2;
using Common::Managers::Manager;

// Only FAILED is passed on; other kinds are ignored, which leaves the walk at this step.
void HeyzappAdWaterfallStep::ShowInterstitialAd(const std::string& adTag, OnShowAdFailed onShowAdFailed) {
    Manager::Get<HeyzapManagerV2>()->ShowInterstitialAd(adTag, [onShowAdFailed](auto kind) {
        if (kind == HeyzapManagerV2::InterstitialAdCallbackType::FAILED) onShowAdFailed();
    });
}

void HeyzappAdWaterfallStep::ShowRewardedAd(const std::string& adTag, OnShowRewardedAdCompleted onCompleted,
                                            OnShowAdFailed onShowAdFailed) {
    using Kind = HeyzapManagerV2::RewardedAdCallbackType;
    // The lambda copies both callbacks, so it does not depend on this call's arguments staying
    // alive. The completion callback may be empty and is tested before use; the failure callback
    // is called untested, so it must be set.
    Manager::Get<HeyzapManagerV2>()->ShowRewardedAd(adTag, [onCompleted, onShowAdFailed](Kind kind) {
        if (kind == Kind::FAILED)
            onShowAdFailed();
        else if (kind == Kind::VIDEO_WATCHED_TILL_END && onCompleted)
            onCompleted(true);
        else if (kind == Kind::VIDEO_NOT_WATCHED_TILL_END && onCompleted)
            onCompleted(false);
    });
}

void HeyzappAdWaterfallStep::ShowBanner(const std::string&, OnShowAdFailed onShowAdFailed) {
    Manager::Get<HeyzapManagerV2>()->ShowBanner(
        [onShowAdFailed](auto kind) {
            if (kind != HeyzapManagerV2::BannerAdCallbackType::ERROR) return;
            onShowAdFailed();
            Manager::Get<HeyzapManagerV2>()->HideBanner();
        },
        "top");
}

void HeyzappAdWaterfallStep::HideBanner() {
    Manager::Get<HeyzapManagerV2>()->HideBanner();
}

}  // namespace Common::Waterfall
