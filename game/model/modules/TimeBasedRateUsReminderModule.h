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

    // Shared with the level-based reminder: 1 once the player rated.
    static constexpr const char* RATED_ALREADY_PREF_ID = "ratedAlreadyPrefID";
    static constexpr const char* SHOWN_RATE_REMINDER = "shownRateReminder";
    // Due after firsttime, then every nexttimedivider more (the caller's unit); counts what it grants.
    bool HasToShowRateReminder(int passedTime) const;
    static void RatedAlready();
};

}  // namespace Common::Managers
