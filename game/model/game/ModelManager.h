/*
 * Gives other code direct, typed access to single modules through pointers that do not own them.
 * They start null and are filled by ConstructModelModules, whose returned vector is the owner, so
 * read them only after that call and never delete through them.
 */
#pragma once
// The game's model manager: model version 1 and its fifteen modules, with public references to the
// ones other code reads (`Manager::Get<ModelManager>()->pricing->InitialMoney()`).
#include "game/model/AbstractModelManager.h"

namespace Common::Managers {

// Declarations are enough for the pointers below; code that calls a module must include that
// module's own header.
class RetentionNotificationsTextsModule;
class AdsFreeModule;
class IOSAppURLModule;
class TimeBasedRateUsReminderModule;
class TimeBasedAdRequirementsModule;
class SimpleAdRequirementsModule;
class GlobalBannerModule;
class SeeOtherGamesModule;
class FBFanpageModule;
class PricingModule;
class UpgradesModule;
class JobsBalanceModule;
class LeaderboardsModule;
class SupportLinksModule;

class ModelManager : public AbstractModelManager {
public:
    RetentionNotificationsTextsModule* retentionNotificationsTexts = nullptr;
    IOSAppURLModule* iOSAppURL = nullptr;
    AdsFreeModule* adsFree = nullptr;
    TimeBasedRateUsReminderModule* timeBasedRateUs = nullptr;
    TimeBasedAdRequirementsModule* timeBasedAdRequirements = nullptr;
    SimpleAdRequirementsModule* simpleAdRequirements = nullptr;
    GlobalBannerModule* globalBanner = nullptr;
    SeeOtherGamesModule* sog = nullptr;
    FBFanpageModule* fb = nullptr;
    PricingModule* pricing = nullptr;
    JobsBalanceModule* jobsBalance = nullptr;
    UpgradesModule* upgrades = nullptr;
    LeaderboardsModule* leaderboards = nullptr;
    SupportLinksModule* supportLinks = nullptr;

protected:
    int modelVersion() const override { return 1; }
    // Each call makes new modules and overwrites the pointers above, so copies taken earlier still
    // point to the previous set.
    std::vector<std::unique_ptr<ModelModule>> ConstructModelModules() override;
};

}  // namespace Common::Managers
