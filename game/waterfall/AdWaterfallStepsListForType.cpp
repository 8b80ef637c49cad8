/*
 * Collects the alternative step lists of one ad type and draws one of them by weight.
 */
#include "game/waterfall/AdWaterfallStepsListForType.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Common::Waterfall {

void AdWaterfallStepsListForType::Register(std::shared_ptr<AdWaterfallStepList> list) {
    sumOfWeightsDirty = true;
    // Reads the steps before the list is moved away below. A step id seen earlier is skipped, so
    // the first step registered under it stays in the union.
    for (const auto& step : list->steps)
        if (stepsIDsAlreadyAddedToAllSteps.insert(step->stepId).second) allSteps.push_back(step);
    lists.push_back(std::move(list));
}

void AdWaterfallStepsListForType::UnRegister(const std::shared_ptr<AdWaterfallStepList>& list) {
    std::erase(lists, list);
    sumOfWeightsDirty = true;
}

void AdWaterfallStepsListForType::Clear() {
    lists.clear();
    allSteps.clear();
    stepsIDsAlreadyAddedToAllSteps.clear();
    sumOfWeightsDirty = true;
}

// The pointer leads into a registered list and holds only while that list is alive.
const StepInfoList* AdWaterfallStepsListForType::GetRandomStepList() {
    if (lists.empty()) return nullptr;
    // The flag is never cleared: the sum is taken afresh on every draw.
    if (sumOfWeightsDirty) {
        sumOfWeights = 0;
        for (const auto& list : lists) sumOfWeights += list->weight;
    }
    const float target = eng::Random::value() * sumOfWeights;
    float running = 0;
    // With weights 1 and 3 and a random value of 0.5 the target is 2: the running sum 1 falls
    // short, 4 reaches it, and the second list is drawn.
    for (const auto& list : lists) {
        running += list->weight;
        if (target <= running) return &list->steps;
    }
    return &lists.front()->steps;  // rounding left the target above the last sum
}

}  // namespace Common::Waterfall
