/*
 * Builds the model's modules and hands their ownership to the caller, while keeping raw pointers
 * to those that other code reads. Add creates a module, notes its address and moves it into the
 * vector, so the order of the calls is the order of the returned list. The kept pointers are valid
 * only as long as the returned modules live.
 */
#include "game/model/game/ModelManager.h"

#include "game/ads/TapjoyPlacementsModule.h"
#include "game/model/modules/AdsFreeModule.h"
#include "game/model/modules/FBFanpageModule.h"
#include "game/model/modules/GlobalBannerModule.h"
#include "game/model/modules/IOSAppURLModule.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/model/modules/LeaderboardsModule.h"
#include "game/model/modules/PricingModule.h"
#include "game/model/modules/SeeOtherGamesModule.h"
#include "game/model/modules/SimpleAdRequirementsModule.h"
#include "game/model/modules/SupportLinksModule.h"
#include "game/model/modules/TimeBasedAdRequirementsModule.h"
#include "game/model/modules/TimeBasedRateUsReminderModule.h"
#include "game/model/modules/UpgradesModule.h"
#include "game/notifications/RetentionNotificationsTextsModule.h"
#include "game/waterfall/AdWaterfallOrdersModule.h"

namespace Common::Managers {

namespace {
// Returns the concrete type T, which the vector of base pointers no longer shows; the extra
// arguments go to T's constructor.
template <class T, class... Args>
T* Add(std::vector<std::unique_ptr<ModelModule>>& modules, Args&&... args) {
    auto module = std::make_unique<T>(std::forward<Args>(args)...);
    // Must be read before the move below, which leaves module null.
    T* raw = module.get();
    // When the vector grows it moves the unique_ptrs, not the modules, so pointers returned
    // earlier stay valid.
    modules.push_back(std::move(module));
    return raw;
}
}  // namespace

std::vector<std::unique_ptr<ModelModule>> ModelManager::ConstructModelModules() {
    std::vector<std::unique_ptr<ModelModule>> m;
    // Both ad requirement modules hold the same list of context ids.
    auto adContexts =
        std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"title", "garage"});
    retentionNotificationsTexts = Add<RetentionNotificationsTextsModule>(m);
    adsFree = Add<AdsFreeModule>(m);
    iOSAppURL = Add<IOSAppURLModule>(m);
    timeBasedRateUs = Add<TimeBasedRateUsReminderModule>(m);
    timeBasedAdRequirements = Add<TimeBasedAdRequirementsModule>(m, adContexts);
    simpleAdRequirements = Add<SimpleAdRequirementsModule>(m, adContexts);
    globalBanner = Add<GlobalBannerModule>(m);
    // No pointer is kept to this module or the next one; they are reached through the returned
    // list.
    Add<TapjoyPlacementsModule>(
        m, std::vector<std::string>{"Common", "Common_nofloor", "Rewarded", "Rewarded_nofloor"});
    Add<AdWaterfallOrdersModule>(m);
    sog = Add<SeeOtherGamesModule>(m);
    fb = Add<FBFanpageModule>(m);
    pricing = Add<PricingModule>(m);
    upgrades = Add<UpgradesModule>(m);
    jobsBalance = Add<JobsBalanceModule>(m);
    leaderboards = Add<LeaderboardsModule>(m);
    supportLinks = Add<SupportLinksModule>(m);
    return m;
}

}  // namespace Common::Managers
