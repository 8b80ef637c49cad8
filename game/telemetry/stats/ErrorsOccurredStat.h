/*
 * Pairs an error count with its statistic name and visits it before the base fields.
 */
#pragma once
// The "errorsOccured" statistic; StatsManager::ErrorsOccurred queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class ErrorsOccurredStat final : public StatOf<ErrorsOccurredStat> {
public:
    int count = 0;

    // The count is stored as given; zero and negative values are not filtered here.
    explicit ErrorsOccurredStat(int count) : StatOf("errorsOccured"), count(count) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("count", count);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
