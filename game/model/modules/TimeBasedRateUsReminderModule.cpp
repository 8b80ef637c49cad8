#include "game/model/modules/TimeBasedRateUsReminderModule.h"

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

}  // namespace Common::Managers
