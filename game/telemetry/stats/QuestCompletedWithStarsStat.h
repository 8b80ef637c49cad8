/*
 * Joins a quest number with a star count and visits both before the base fields.
 */
#pragma once
// The "questCompletedWithStars" statistic; StatsManager::QuestCompletedWithStars queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class QuestCompletedWithStarsStat final : public StatOf<QuestCompletedWithStarsStat> {
public:
    int questNo = 0;
    int stars = 0;

    // Both arguments are ints, so swapping them compiles without complaint: the quest comes first,
    // then the stars.
    QuestCompletedWithStarsStat(int questNo, int stars)
        : StatOf("questCompletedWithStars"), questNo(questNo), stars(stars) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("questNo", questNo);
        f("stars", stars);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
