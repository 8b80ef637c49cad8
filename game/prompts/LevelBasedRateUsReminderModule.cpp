/*
 * Decides whether a level asks for a rating, from two settings and stored flags whose keys it
 * shares with TimeBasedRateUsReminderModule. A positive answer is recorded at once, so the same
 * level answers false the next time it is asked.
 */
#include "game/prompts/LevelBasedRateUsReminderModule.h"

#include <cstdint>

#include "engine/platform/Prefs.h"
#include "game/model/modules/TimeBasedRateUsReminderModule.h"

namespace Common::Managers {

void LevelBasedRateUsReminderModule::FillModelDescription(Common::Model::ModelDescription& d) {
    d.AddDescription(keyFirstLevel(), std::int32_t{4});
    d.AddDescription(keyNextLevelDivider(), std::int32_t{4});
}

bool LevelBasedRateUsReminderModule::HasToShowRateReminderForLevel(int levelNo) const {
    auto& prefs = eng::Prefs::Instance();
    if (prefs.GetInt(TimeBasedRateUsReminderModule::RATED_ALREADY_PREF_ID, 0) == 1) return false;
    // Widened to long long so that levelNo - first cannot overflow. With 4 and 4, level 12 gives 8
    // % 4 = 0 and qualifies, level 10 gives 2 and does not. A zero divider leaves just the first
    // level.
    const long long first = settings().GetInt(keyFirstLevel());
    const long long divider = settings().GetInt(keyNextLevelDivider());
    // Levels before the first count too when they sit on the divider's grid (level 0 with 4 and 4).
    const bool qualifies = levelNo == first || (divider != 0 && (levelNo - first) % divider == 0);
    if (!qualifies) return false;
    const std::string shownKey = TimeBasedRateUsReminderModule::SHOWN_RATE_REMINDER + std::to_string(levelNo);
    if (prefs.GetInt(shownKey, 0) == 1) return false;
    prefs.SetInt(shownKey, 1);
    return true;
}

void LevelBasedRateUsReminderModule::RatedAlready() {
    TimeBasedRateUsReminderModule::RatedAlready();
}

}  // namespace Common::Managers
