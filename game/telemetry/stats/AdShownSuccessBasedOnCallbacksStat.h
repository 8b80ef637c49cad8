/*
 * Carries one step id and passes it to a visitor, followed by the fields of the base Stat.
 */
#pragma once
// The "shownAdSuccessFromCallback" statistic; StatsManager::AdShownSuccessBasedOnCallbacks queues it.
#include <string>
#include <utility>

#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class AdShownSuccessBasedOnCallbacksStat final : public StatOf<AdShownSuccessBasedOnCallbacksStat> {
public:
    std::string stepid;

    // The parameter hides the member inside the initialiser, so the move empties the argument and
    // not the field.
    explicit AdShownSuccessBasedOnCallbacksStat(std::string stepid)
        : StatOf("shownAdSuccessFromCallback"), stepid(std::move(stepid)) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("stepid", stepid);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
