#pragma once
// The "notificationsAccepted" statistic; StatsManager::NotificationsAccepted queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class NotificationsAcceptedStat final : public StatOf<NotificationsAcceptedStat> {
public:
    NotificationsAcceptedStat() : StatOf("notificationsAccepted") {}
};

}  // namespace Common::Statistics
