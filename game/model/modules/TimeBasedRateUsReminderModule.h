#pragma once
// When to remind the player to rate the game, by play time.
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class TimeBasedRateUsReminderModule : public ModelModule {
public:
    static std::string keyFirstTime() { return "rateusreminder.firsttime"; }
    static std::string keyNextTimeDivider() { return "rateusreminder.nexttimedivider"; }
    static std::string keyEnabled() { return "rateusreminder.enabled"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::int32_t FirstTime() const;
    std::int32_t NextTimeDivider() const;
    bool IsRateUsReminderEnabled() const;
};

}  // namespace Common::Managers
