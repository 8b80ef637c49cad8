#pragma once
// One ad request walking down one step list: tries each step in turn until one does not report
// failure, reporting every try as the statistic waterfallStepTried; past the last step it records the
// step id "failed" and calls none of the requester's callbacks. Made through Create (failure callbacks
// hold the process weakly, so a late report after the request was dropped does nothing).
#include <memory>
#include <string>

#include "game/waterfall/AdWaterfallStepInfo.h"

namespace Common::Waterfall {

class AdWaterfallShowAdProcess : public std::enable_shared_from_this<AdWaterfallShowAdProcess> {
public:
    static constexpr const char* SPECIAL_FAILURE_STEP = "failed";

    // The list is walked where it lives (not copied) and must outlive the process.
    static std::shared_ptr<AdWaterfallShowAdProcess> Create(
        AdWaterfallType type, std::string adTag, const StepInfoList& waterfallSteps,
        OnShowRewardedAdCompleted onShowRewardedAdCompleted = {});

    void Process() { NextStep(); }
    void NextStep();
    static void TrackStepTried(const std::string& stepId, int stepNumber, const std::string& type);

    OnShowRewardedAdCompleted onShowRewardedAdCompleted;
    bool verbose = false;
    std::string lastStepID;
    float lastStepChangeTime = 0;  // real time since start-up
    int nextStepIndex() const { return nextIndex; }

private:
    AdWaterfallShowAdProcess(AdWaterfallType type, std::string adTag, const StepInfoList& steps,
                             OnShowRewardedAdCompleted onCompleted);

    AdWaterfallType type;
    std::string adTag;
    const StepInfoList& waterfallSteps;
    int nextIndex = 0;
};

}  // namespace Common::Waterfall
