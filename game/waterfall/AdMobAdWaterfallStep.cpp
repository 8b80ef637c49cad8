/*
 * Forwards waterfall requests to the AdMob manager. An interstitial or rewarded ad that is not
 * ready reports failure at once, inside the call, so the caller must be prepared for its callback
 * to run before the method returns.
 */
#include "game/waterfall/AdMobAdWaterfallStep.h"

#include "game/ads/AdMobManager.h"

namespace Common::Waterfall {

using Common::Managers::AdMobManager;
using Common::Managers::Manager;

void AdMobAdWaterfallStep::ShowInterstitialAd(const std::string&, OnShowAdFailed onShowAdFailed) {
    auto* admob = Manager::Get<AdMobManager>();
    if (admob->IsInterstitialReady())
        admob->ShowInterstitial();
    else
        onShowAdFailed();
}

void AdMobAdWaterfallStep::ShowRewardedAd(const std::string&, OnShowRewardedAdCompleted onCompleted,
                                          OnShowAdFailed onShowAdFailed) {
    auto* admob = Manager::Get<AdMobManager>();
    if (!admob->IsRewardedReady()) {
        onShowAdFailed();
        return;
    }
    admob->ShowRewarded([onCompleted] {
        if (onCompleted) onCompleted(true);
    });
}

// There is no readiness check and the failure callback is dropped, so nothing here moves a banner
// walk on to a later step.
void AdMobAdWaterfallStep::ShowBanner(const std::string&, OnShowAdFailed) {
    Manager::Get<AdMobManager>()->ShowBanner();
}

void AdMobAdWaterfallStep::HideBanner() {
    Manager::Get<AdMobManager>()->HideBanner();
}

}  // namespace Common::Waterfall
