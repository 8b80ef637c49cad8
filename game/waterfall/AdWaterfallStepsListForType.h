#pragma once
// Several alternative step lists for one ad type, each with a weight; a request draws one of them at
// random in proportion to the weights. allSteps is the union of their steps, one per step id.
#include <memory>
#include <set>
#include <vector>

#include "game/waterfall/AdWaterfallStepInfo.h"

namespace Common::Waterfall {

class AdWaterfallStepsListForType {
public:
    explicit AdWaterfallStepsListForType(AdWaterfallType) {}

    void Register(std::shared_ptr<AdWaterfallStepList> list);
    // Every registration of that very list; allSteps keeps what it had.
    void UnRegister(const std::shared_ptr<AdWaterfallStepList>& list);
    void Clear();
    // The steps of a list drawn by weight; null when none is registered.
    const StepInfoList* GetRandomStepList();
    StepInfoList& GetAllSteps() { return allSteps; }
    const std::vector<std::shared_ptr<AdWaterfallStepList>>& registered() const { return lists; }

private:
    std::vector<std::shared_ptr<AdWaterfallStepList>> lists;
    StepInfoList allSteps;
    std::set<std::string> stepsIDsAlreadyAddedToAllSteps;
    float sumOfWeights = 0;
    bool sumOfWeightsDirty = true;
};

}  // namespace Common::Waterfall
