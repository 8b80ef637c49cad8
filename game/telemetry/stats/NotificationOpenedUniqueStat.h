/*
 * Has the same single field as NotificationOpenedStat but goes out under its own statistic name.
 */
#pragma once
// The "notificationOpenedUnique" statistic; StatsManager::NotificationOpenedUnique queues it.
#include <string>
#include <utility>

#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class NotificationOpenedUniqueStat final : public StatOf<NotificationOpenedUniqueStat> {
public:
    std::string notificationtype;

    // Nothing in this class filters repeats; each object built stands for one report of the type.
    explicit NotificationOpenedUniqueStat(std::string type)
        : StatOf("notificationOpenedUnique"), notificationtype(std::move(type)) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("notificationtype", notificationtype);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
