/*
 * Keeps the notification's type as text and visits it ahead of the base fields.
 */
#pragma once
// The "notificationOpened" statistic; StatsManager::NotificationOpened queues it.
#include <string>
#include <utility>

#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class NotificationOpenedStat final : public StatOf<NotificationOpenedStat> {
public:
    std::string notificationtype;

    // The argument is called type but is reported as "notificationtype", the key given to the
    // visitor in ForEachField.
    explicit NotificationOpenedStat(std::string type)
        : StatOf("notificationOpened"), notificationtype(std::move(type)) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("notificationtype", notificationtype);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
