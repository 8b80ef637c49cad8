/*
 * Fills the ad, rating and cross-promotion slots of the shared ScreenServices object, so that
 * screens can ask about ads without knowing the managers. The slots capture nothing and look up
 * what they need on each call, which lets them be installed before the managers exist. When a
 * manager they look up is absent, the questions answer no or give an empty text, and the reports
 * do nothing.
 */
#include "content/services/AdsServices.h"

#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "game/ads/AdsContext.h"
#include "game/ads/HeyzapManagerV2.h"
#include "game/ads/VuzodFiles.h"
#include "game/core/CanvasManager.h"
#include "game/core/OptionalManager.h"
#include "game/core/ScreenServices.h"
#include "game/crosspromo/CrosspromoManager.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/GlobalBannerModule.h"
#include "game/model/modules/SeeOtherGamesModule.h"
#include "game/model/modules/SimpleAdRequirementsModule.h"
#include "game/model/modules/TimeBasedAdRequirementsModule.h"
#include "game/model/modules/TimeBasedRateUsReminderModule.h"
#include "game/telemetry/StatsManager.h"

namespace content::services {

namespace {
using namespace Common::Managers;

// The ad networks' keys per game name. The desktop Tapjoy kit connects with any non-empty key.
constexpr const char* VUZOD_DATA = R"({
  "repairshop": {
    "strings": { "tapjoy.android.sdkkey": "desktop-tapjoy-key", "tapjoy.ios.sdkkey": "" },
    "ints": {}, "floats": {}, "bools": {}
  }
})";

// Returns the model only when its settings are present as well. Callers therefore need a single
// null test before they reach into its modules.
ModelManager* Model() {
    auto* model = OptionalManager<ModelManager>();
    return model != nullptr && model->settings() ? model : nullptr;
}
}  // namespace

// Assigns every slot anew, so a second call replaces the functions with equal ones instead of
// stacking them.
void InstallAdsServices() {
    eng::Resources::RegisterValue<std::string>(VuzodFiles::RESOURCE_NAME,
                                               std::make_shared<std::string>(VUZOD_DATA));

    auto& s = ScreenServices::Get();
    // With no ready model, the && stops at the null test and the answer is false, so the banner
    // stays off. The other yes-or-no slots here work the same way.
    s.hasToShowGlobalBanner = [] {
        auto* model = Model();
        return model != nullptr && model->globalBanner->HasToShowGlobalBanner();
    };
    s.hasToShowAdForContext = [](const std::string& contextId) {
        auto* model = Model();
        return model != nullptr && model->simpleAdRequirements->HasToShowAdForContext(contextId);
    };
    // The caller supplies the playtime in seconds; it is passed on unconverted.
    s.hasToShowTimeBasedAdForContext = [](const std::string& contextId, int playtimeSeconds) {
        auto* model = Model();
        return model != nullptr &&
               model->timeBasedAdRequirements->HasToShowAdForContext(contextId, playtimeSeconds);
    };
    // A static call, so unlike its neighbours it needs no manager and has no null case.
    s.recordRatedAlready = [] { TimeBasedRateUsReminderModule::RatedAlready(); };
    s.adContextId = [](const State* state) { return AdsContext::StateToStringId(state); };
    s.reportAdShown = [] {
        if (auto* stats = OptionalManager<StatsManager>()) stats->AdShown();
    };
    s.anyAdsAvailable = [] {
        auto* heyzap = OptionalManager<HeyzapManagerV2>();
        return heyzap != nullptr && heyzap->AreAnyAdsAvaible();
    };
    // The icon needs the cross-promotion manager and a canvas to stand on; if either is absent,
    // the request is dropped silently.
    s.showCrosspromoIcon = [](State* state, float x, float y) {
        auto* crosspromo = OptionalManager<Common::Crosspromo::CrosspromoManager>();
        auto* canvases = OptionalManager<CanvasManager>();
        if (crosspromo != nullptr && canvases != nullptr)
            crosspromo->TryToShowIconAt(canvases->canvas(), state, {x, y});
    };
    s.isSogEnabled = [] {
        auto* model = Model();
        return model != nullptr && model->sog->IsSOGEnabled();
    };
    // An empty text means that no model is ready. In that case isSogEnabled answers false, so a
    // caller can ask it first.
    s.sogUrl = [] {
        auto* model = Model();
        return model != nullptr ? model->sog->GetSOGURL() : std::string();
    };
    s.reportSeeOtherGamesClicked = [] {
        if (auto* stats = OptionalManager<StatsManager>()) stats->SeeOtherGamesClicked();
    };
}

}  // namespace content::services
