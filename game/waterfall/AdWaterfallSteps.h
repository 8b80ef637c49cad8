#pragma once
// One ordered list of steps per ad type; all three lists exist from construction on. Steps are kept
// sorted by their order, equal orders in registration order.
#include <map>

#include "game/waterfall/AdWaterfallStepInfo.h"

namespace Common::Waterfall {

class AdWaterfallSteps {
public:
    AdWaterfallSteps();

    void Register(StepInfoPtr info);
    // The index of the first step ordered strictly after `order`, else the list's length.
    static std::size_t FindInsertIndexForOrder(const StepInfoList& list, std::int32_t order);
    // By identity, from every type's list.
    void UnRegister(const StepInfoPtr& info);
    void UnRegister(const IAdWaterfallStep* stepInstance);
    void Clear();
    // Null when the index lies outside the type's list.
    StepInfoPtr GetStep(AdWaterfallType type, int index) const;
    StepInfoList& GetAllSteps(AdWaterfallType type) { return lists.at(type); }

private:
    std::map<AdWaterfallType, StepInfoList> lists;
};

}  // namespace Common::Waterfall
