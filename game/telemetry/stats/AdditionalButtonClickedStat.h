/*
 * Keeps a button number and passes it to a visitor, then the base fields.
 */
#pragma once
// The "additionalButtonClicked" statistic; StatsManager::AdditionalButtonClicked queues it.
#include "game/telemetry/Stat.h"

namespace Common::Statistics {

class AdditionalButtonClickedStat final : public StatOf<AdditionalButtonClickedStat> {
public:
    int buttonNo = 0;

    explicit AdditionalButtonClickedStat(int buttonNo)
        : StatOf("additionalButtonClicked"), buttonNo(buttonNo) {}

    // This hides the base template of the same name, which is why the base version is called
    // explicitly.
    template <class F>
    void ForEachField(F&& f) const {
        f("buttonNo", buttonNo);
        Stat::ForEachField(f);
    }
};

}  // namespace Common::Statistics
