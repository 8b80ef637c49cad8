/*
 * Stores a quest number and visits it before the base fields.
 */
#pragma once
// The "questCompleted" statistic; StatsManager::QuestCompleted queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class QuestCompletedStat final : public StatOf<QuestCompletedStat> {
public:
    int questNo = 0;

    // The number is not checked; 0 is also the member's default, so it marks nothing special.
    explicit QuestCompletedStat(int questNo) : StatOf("questCompleted"), questNo(questNo) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("questNo", questNo);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
