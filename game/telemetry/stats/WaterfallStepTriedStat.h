/*
 * Describes one step by id, number and type, and passes the three to a visitor before the base
 * fields.
 */
#pragma once
// The "waterfallStepTried" statistic; StatsManager::WaterfallStepTried queues it.
#include <string>
#include <utility>

#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class WaterfallStepTriedStat final : public StatOf<WaterfallStepTriedStat> {
public:
    std::string stepid;
    int stepnumber = 0;
    std::string steptype;

    // The two strings are both taken by value and sit either side of the number, so their order
    // matters: id first, type last.
    WaterfallStepTriedStat(std::string stepid, int stepNumber, std::string type)
        : StatOf("waterfallStepTried"),
          stepid(std::move(stepid)),
          stepnumber(stepNumber),
          steptype(std::move(type)) {}

    template <class F>
    void ForEachField(F&& f) const {
        f("stepid", stepid);
        f("stepnumber", stepnumber);
        f("steptype", steptype);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
