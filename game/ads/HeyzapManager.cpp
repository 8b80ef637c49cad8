/*
 * Remembers what callers ask of the ad network and turns the event texts passed to its listeners
 * into callbacks and click statistics. A callback stored by one of the TryToShow methods stays in
 * place after it fires, so a further matching event calls it again until the next request replaces
 * it.
 */
#include "game/ads/HeyzapManager.h"

#include <stdexcept>

#include "game/core/OptionalManager.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Managers {

void HeyzapManager::Init() {
    if (publisherId.empty()) throw std::runtime_error("publisherId in HeyzapManager cannot be empty!");
    statsManager = OptionalManager<StatsManager>();
}

void HeyzapManager::TryToShowAdWithTag(const std::string&, std::function<void()> callback) {
    onInterstitialAdShow = std::move(callback);
}

void HeyzapManager::TryToShowRewardedAdWithTag(const std::string&, std::function<void(bool)> callback) {
    onRewardedAdResult = std::move(callback);
}

void HeyzapManager::ShowBanner(const std::string& position) {
    tryingToShowBanner = true;
    tryingToShowBannerPosition = position;
}

void HeyzapManager::HideBanner() {
    tryingToShowBanner = false;
}

void HeyzapManager::HZBannerAdListener(const std::string& adState, const std::string&) {
    if (adState == "click") TrackClickStat();
}

void HeyzapManager::HZInterstitialAdListener(const std::string& adState, const std::string&) {
    if (adState == "click") TrackClickStat();
    // The callback may have been left out by the caller, and calling an empty std::function
    // throws.
    if (adState == "show" && onInterstitialAdShow) onInterstitialAdShow();
}

void HeyzapManager::HZIncentivizedAdListener(const std::string& adState, const std::string&) {
    if (adState == "click") TrackClickStat();
    if (adState == "incentivized_result_complete" && onRewardedAdResult) onRewardedAdResult(true);
    if (adState == "incentivized_result_incomplete" && onRewardedAdResult) onRewardedAdResult(false);
}

void HeyzapManager::TrackClickStat() {
    // Looks the manager up at each click rather than using the stored pointer, so counting does
    // not depend on Init having run.
    if (auto* stats = OptionalManager<StatsManager>()) stats->AdClicked();
}

}  // namespace Common::Managers
