/*
 * Keeps one callback for each kind of ad and feeds it from the listeners, which map an event text
 * to a callback kind and ignore texts they do not know. The statistics go through the pointer that
 * Init looks up, so nothing is counted before Init or without a statistics manager, though
 * callbacks still run. A stored callback survives its events, because one ad reports several in
 * turn, such as show, click and hide.
 */
#include "game/ads/HeyzapManagerV2.h"

#include <stdexcept>

#include "game/core/OptionalManager.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Managers {

void HeyzapManagerV2::Init() {
    if (publisherId.empty()) throw std::runtime_error("publisherId in HeyzapManager cannot be empty!");
    statsManager = OptionalManager<StatsManager>();
}

// Without the kit the callbacks are kept for the kit's events and nothing is shown.
void HeyzapManagerV2::ShowInterstitialAd(const std::string&, InterstitialCallback callback) {
    // A call without a callback stores an empty one, so the previous caller no longer hears of
    // later events.
    interstitialCallback = std::move(callback);
}

void HeyzapManagerV2::ShowRewardedAd(const std::string&, RewardedCallback callback) {
    rewardedCallback = std::move(callback);
}

void HeyzapManagerV2::ShowBanner(BannerCallback callback, const std::string& position) {
    bannerCallback = std::move(callback);
    lastBannerPosition = position;
}

void HeyzapManagerV2::HideBanner() {
    showingBanner = false;
}

void HeyzapManagerV2::HZVideoAdListener(const std::string& adState, const std::string& adTag) {
    // Video ads have no callback of their own: their events reach the interstitial callback and
    // count in the same statistics.
    HZInterstitialAdListener(adState, adTag);
}

void HeyzapManagerV2::HZInterstitialAdListener(const std::string& adState, const std::string&) {
    // Counted before the callback check, so an ad shown without a callback still enters the
    // statistics.
    if (statsManager != nullptr) {
        if (adState == "show") statsManager->AdShownSuccessBasedOnCallbacks("heyzap");
        if (adState == "click") statsManager->AdClicked();
    }
    if (!interstitialCallback) return;
    if (adState == "show")
        interstitialCallback(InterstitialAdCallbackType::SHOW);
    else if (adState == "hide")
        interstitialCallback(InterstitialAdCallbackType::HIDE);
    else if (adState == "click")
        interstitialCallback(InterstitialAdCallbackType::CLICK);
    else if (adState == "failed")
        interstitialCallback(InterstitialAdCallbackType::FAILED);
}

// For a rewarded ad watched to its end, "show" counts a shown ad and reports SHOW, then
// "incentivized_result_complete" reports VIDEO_WATCHED_TILL_END without touching the statistics. A
// caller that grants a reward must wait for that second kind, since SHOW and HIDE say nothing
// about completion.
void HeyzapManagerV2::HZIncentivizedAdListener(const std::string& adState, const std::string&) {
    if (statsManager != nullptr) {
        if (adState == "show") statsManager->AdShownSuccessBasedOnCallbacks("heyzap");
        if (adState == "click") statsManager->AdClicked();
    }
    if (!rewardedCallback) return;
    if (adState == "show")
        rewardedCallback(RewardedAdCallbackType::SHOW);
    else if (adState == "hide")
        rewardedCallback(RewardedAdCallbackType::HIDE);
    else if (adState == "click")
        rewardedCallback(RewardedAdCallbackType::CLICK);
    else if (adState == "failed")
        rewardedCallback(RewardedAdCallbackType::FAILED);
    else if (adState == "incentivized_result_complete")
        rewardedCallback(RewardedAdCallbackType::VIDEO_WATCHED_TILL_END);
    else if (adState == "incentivized_result_incomplete")
        rewardedCallback(RewardedAdCallbackType::VIDEO_NOT_WATCHED_TILL_END);
}

void HeyzapManagerV2::HZBannerAdListener(const std::string& adState, const std::string&) {
    // Only clicks are counted for banners; a loaded banner is reported to the callback but not as
    // a shown ad.
    if (statsManager != nullptr && adState == "click") statsManager->AdClicked();
    if (!bannerCallback) return;
    // The kit has no hide kind of its own: a hidden banner is reported as an error.
    if (adState == "loaded")
        bannerCallback(BannerAdCallbackType::LOADED);
    else if (adState == "hide")
        bannerCallback(BannerAdCallbackType::ERROR);
    else if (adState == "click")
        bannerCallback(BannerAdCallbackType::CLICK);
}

}  // namespace Common::Managers
