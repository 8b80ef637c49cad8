/*
 * Carries the number of a quest and visits it ahead of the base fields.
 */
#pragma once
// The "questStarted" statistic; StatsManager::QuestStarted queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class QuestStartedStat final : public StatOf<QuestStartedStat> {
public:
    int questNo = 0;

    explicit QuestStartedStat(int questNo) : StatOf("questStarted"), questNo(questNo) {}

    template <class F>
    void ForEachField(F&& f) const {
        // Uses the same key as the completed-quest statistics, so the number reads alike in all of
        // them.
        f("questNo", questNo);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
