/*
 * Starts the banner request and forwards ad events to the statistics manager. Init goes on only
 * when a banner unit is set, and the trackers look the statistics manager up on each call, so an
 * event is dropped while there is none.
 */
#include "game/ads/AdMobManager.h"

#include "engine/core/Log.h"
#include "game/core/OptionalManager.h"
#include "game/model/CommonAdSettingsModule.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Managers {

void AdMobManager::Init() {
    if (!bannerAdUnit().empty()) DownloadBanner();
}

void AdMobManager::DownloadBanner() {
    auto* model = OptionalManager<AbstractModelManager>();
    // The null test on the model must come first, as the other two checks read through it.
    if (model == nullptr || model->commonAdSettings == nullptr || !model->settings()) {
        eng::Log::Warning("AdMob banner: the model manager is missing or its model is not ready");
        return;
    }
    // The banner's size would follow this switch; without the kit nothing is requested.
    (void)model->commonAdSettings->CanAdMobShowSmartBanners();
}

// Both arguments are ignored; only the click is counted.
void AdMobManager::OnAdClicked(const void*, const void*) {
    TrackAdClicked();
}

void AdMobManager::TrackAdShown() {
    if (auto* stats = OptionalManager<StatsManager>()) stats->AdShown();
}

void AdMobManager::TrackAdShownSuccess() {
    if (auto* stats = OptionalManager<StatsManager>()) stats->AdShownSuccessBasedOnCallbacks("admob");
}

void AdMobManager::TrackAdClicked() {
    if (auto* stats = OptionalManager<StatsManager>()) stats->AdClicked();
}

}  // namespace Common::Managers
