/*
 * Reports the same two fields as QuestCompletedWithStarsStat, in the same order, under a separate
 * statistic name.
 */
#pragma once
// The "questCompletedWithStarsUnique" statistic; StatsManager::QuestCompletedWithStarsUnique queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class QuestCompletedWithStarsUniqueStat final : public StatOf<QuestCompletedWithStarsUniqueStat> {
public:
    int questNo = 0;
    int stars = 0;

    // Quest first, then stars; the class itself does not check whether the quest was reported
    // before.
    QuestCompletedWithStarsUniqueStat(int questNo, int stars)
        : StatOf("questCompletedWithStarsUnique"), questNo(questNo), stars(stars) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("questNo", questNo);
        f("stars", stars);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
