#pragma once
// One step of a waterfall list (its id for statistics, its ad type, its priority and the adapter that
// performs it) and one weighted list of steps. A step info owns its adapter.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/waterfall/AdWaterfallType.h"
#include "game/waterfall/IAdWaterfallStep.h"

namespace Common::Waterfall {

struct AdWaterfallStepInfo {
    std::string stepId;
    AdWaterfallType type = AdWaterfallType::INTERSTITIAL;
    std::int32_t order = 0;  // lower comes first
    std::shared_ptr<IAdWaterfallStep> instance;
};

using StepInfoPtr = std::shared_ptr<AdWaterfallStepInfo>;
using StepInfoList = std::vector<StepInfoPtr>;

struct AdWaterfallStepList {
    StepInfoList steps;
    float weight = 1.0f;
};

}  // namespace Common::Waterfall
