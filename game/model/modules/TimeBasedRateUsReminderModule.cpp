/*
 * Grants rating reminders at evenly spaced play times until the player has rated. The settings
 * give the first time and the gap, while the preferences hold the number of reminders granted and
 * the rated mark, so both outlast a restart.
 */
#include "game/model/modules/TimeBasedRateUsReminderModule.h"

#include <algorithm>

#include "engine/platform/Prefs.h"

namespace Common::Managers {

void TimeBasedRateUsReminderModule::FillModelDescription(Common::Model::ModelDescription& descriptions) {
    descriptions.AddDescription(keyFirstTime(), std::int32_t{40});
    descriptions.AddDescription(keyNextTimeDivider(), std::int32_t{60});
    descriptions.AddDescription(keyEnabled(), true);
}

std::int32_t TimeBasedRateUsReminderModule::FirstTime() const {
    return settings().GetInt(keyFirstTime());
}

std::int32_t TimeBasedRateUsReminderModule::NextTimeDivider() const {
    return settings().GetInt(keyNextTimeDivider());
}

bool TimeBasedRateUsReminderModule::IsRateUsReminderEnabled() const {
    return settings().GetBool(keyEnabled());
}

bool TimeBasedRateUsReminderModule::HasToShowRateReminder(int passedTime) const {
    auto& prefs = eng::Prefs::Instance();
    if (!IsRateUsReminderEnabled() || prefs.GetInt(RATED_ALREADY_PREF_ID, 0) == 1) return false;
    const long long first = FirstTime();
    const long long divider = NextTimeDivider();
    const long long shown = prefs.GetInt(SHOWN_RATE_REMINDER, 0);
    // With the defaults 40 and 60, the first reminder needs a time above 40, the second above 100
    // and the third above 160. The lower bound of 1 keeps the threshold rising with each reminder
    // even when the gap is set to 0.
    const bool due =
        shown == 0 ? passedTime > first : passedTime - first - std::max(1LL, divider) * (shown - 1) > divider;
    if (!due) return false;
    // Counted here, before the caller shows anything, so a caller should ask only when it can show
    // the reminder.
    prefs.SetInt(SHOWN_RATE_REMINDER, static_cast<std::int32_t>(shown + 1));
    return true;
}

void TimeBasedRateUsReminderModule::RatedAlready() {
    eng::Prefs::Instance().SetInt(RATED_ALREADY_PREF_ID, 1);
}

}  // namespace Common::Managers
