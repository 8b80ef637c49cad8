/*
 * Builds a placement name from tag and suffix, asks the Tapjoy manager whether that placement is
 * ready, and either shows it or reports failure at once, inside the call. The tag choice is read
 * from the model on each request, so a changed setting affects the next one.
 */
#include "game/waterfall/TapjoyAdWaterfallStep.h"

#include "game/ads/TapjoyManager.h"
#include "game/core/OptionalManager.h"
#include "game/model/AbstractModelManager.h"
#include "game/model/CommonAdSettingsModule.h"

namespace Common::Waterfall {

using Common::Managers::Manager;
using Common::Managers::TapjoyManager;

// Without a model manager or its ad settings the answer is false, and the full ad tags are used.
bool TapjoyAdWaterfallStep::SimplifiedTags() {
    auto* model = Common::Managers::OptionalManager<Common::Managers::AbstractModelManager>();
    return model != nullptr && model->commonAdSettings != nullptr && model->settings() &&
           model->commonAdSettings->UsesSimplifiedTapjoyTags();
}

void TapjoyAdWaterfallStep::ShowInterstitialAd(const std::string& adTag, OnShowAdFailed onShowAdFailed) {
    // Tag "Shop" with suffix "_floor2" gives "Shop_floor2", or "Common_floor2" with simplified
    // tags.
    const std::string placement = (SimplifiedTags() ? std::string("Common") : adTag) + suffix;
    auto* tapjoy = Manager::Get<TapjoyManager>();
    if (tapjoy->IsPlacementReadyToBeShown(placement))
        tapjoy->ShowPlacement(placement);
    else
        onShowAdFailed();
}

void TapjoyAdWaterfallStep::ShowRewardedAd(const std::string& adTag, OnShowRewardedAdCompleted onCompleted,
                                           OnShowAdFailed onShowAdFailed) {
    const std::string placement = (SimplifiedTags() ? std::string("Rewarded") : adTag) + suffix;
    auto* tapjoy = Manager::Get<TapjoyManager>();
    if (!tapjoy->IsPlacementReadyToBeShown(placement)) {
        onShowAdFailed();
        return;
    }
    tapjoy->ShowPlacement(placement);
    // The completion callback is optional, and an empty std::function would throw when called.
    if (onCompleted) onCompleted(true);
}

std::string TapjoyAdWaterfallStep::Description() const {
    return "TapjoyAdWaterfallStep with suffix: " + suffix + (SimplifiedTags() ? " [simplified]" : "");
}

}  // namespace Common::Waterfall
