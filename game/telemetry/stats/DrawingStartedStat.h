/*
 * Holds a category number and visits it ahead of the base fields.
 */
#pragma once
// The "drawingStarted" statistic; StatsManager::DrawingStarted queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class DrawingStartedStat final : public StatOf<DrawingStartedStat> {
public:
    int category = 0;

    // Explicit, so a bare int does not turn into this statistic by accident.
    explicit DrawingStartedStat(int category) : StatOf("drawingStarted"), category(category) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("category", category);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
