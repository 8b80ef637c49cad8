/*
 * Holds a step id taken over at construction and offers it to a visitor before the base fields.
 */
#pragma once
// The "shownAdSuccessFromTime" statistic; StatsManager::AdShownSuccessBasedOnTime queues it.
#include <string>
#include <utility>

#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class AdShownSuccessBasedOnTimeStat final : public StatOf<AdShownSuccessBasedOnTimeStat> {
public:
    std::string stepid;

    explicit AdShownSuccessBasedOnTimeStat(std::string stepid)
        : StatOf("shownAdSuccessFromTime"), stepid(std::move(stepid)) {}

    // The visitor is called for the own field and again by the base, so it is passed on without
    // being forwarded.
    template <class F>
    void ForEachField(F&& f) const {
        f("stepid", stepid);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
