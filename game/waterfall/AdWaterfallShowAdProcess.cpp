/*
 * Walks an ordered list of ad steps for one ad request. NextStep tries the step at nextIndex and
 * hands it a failure callback that calls NextStep again, until a step stops reporting failure or
 * the list runs out. The callbacks hold only weak references, so whoever started the process must
 * keep it alive for the walk to continue.
 */
#include "game/waterfall/AdWaterfallShowAdProcess.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/OptionalManager.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Waterfall {

AdWaterfallShowAdProcess::AdWaterfallShowAdProcess(AdWaterfallType type, std::string adTag,
                                                   const StepInfoList& steps,
                                                   OnShowRewardedAdCompleted onCompleted)
    : onShowRewardedAdCompleted(std::move(onCompleted)),
      lastStepChangeTime(eng::Time::realtimeSinceStartup()),
      type(type),
      adTag(std::move(adTag)),
      waterfallSteps(steps) {}

// Shared ownership is required: weak_from_this in NextStep gives an empty pointer for an object no
// shared_ptr owns, and failures would then be ignored.
std::shared_ptr<AdWaterfallShowAdProcess> AdWaterfallShowAdProcess::Create(
    AdWaterfallType type, std::string adTag, const StepInfoList& waterfallSteps,
    OnShowRewardedAdCompleted onCompleted) {
    return std::shared_ptr<AdWaterfallShowAdProcess>(
        new AdWaterfallShowAdProcess(type, std::move(adTag), waterfallSteps, std::move(onCompleted)));
}

void AdWaterfallShowAdProcess::NextStep() {
    // An exhausted list, or one empty from the start, is recorded as the special failure step,
    // numbered by the list's size: 3 after three steps.
    if (static_cast<std::size_t>(nextIndex) >= waterfallSteps.size()) {
        TrackStepTried(SPECIAL_FAILURE_STEP, nextIndex, LowerTypeName(type));
        lastStepID = SPECIAL_FAILURE_STEP;
        return;
    }
    const StepInfoPtr step = waterfallSteps[static_cast<std::size_t>(nextIndex)];
    TrackStepTried(step->stepId, nextIndex, LowerTypeName(type));
    lastStepID = step->stepId;
    if (verbose)
        eng::Log::Info("Processing next waterfall step for type " + TypeName(type) +
                       ", index: " + std::to_string(nextIndex) + " priority: " + std::to_string(step->order) +
                       " description: " + step->instance->Description());
    // Must come before the step is called, because a step may fail inside the call and re-enter
    // NextStep. Step 0 expects index 1; once its failure has started step 1 the index is 2, so a
    // second report no longer matches.
    ++nextIndex;
    // A failure counts only while the walk still stands at this step: late or repeated reports of an
    // earlier step are ignored.
    OnShowAdFailed onFailed = [weak = weak_from_this(), expected = nextIndex] {
        auto self = weak.lock();
        if (self && self->nextIndex == expected) self->NextStep();
    };
    switch (type) {
        case AdWaterfallType::REWARDED:
            step->instance->ShowRewardedAd(adTag, onShowRewardedAdCompleted, onFailed);
            break;
        case AdWaterfallType::BANNER:
            step->instance->ShowBanner(adTag, onFailed);
            break;
        case AdWaterfallType::INTERSTITIAL:
            step->instance->ShowInterstitialAd(adTag, onFailed);
            break;
    }
    lastStepChangeTime = eng::Time::realtimeSinceStartup();
}

void AdWaterfallShowAdProcess::TrackStepTried(const std::string& stepId, int stepNumber,
                                              const std::string& type) {
    // Statistics are optional; without a manager the walk goes on unrecorded.
    if (auto* stats = Common::Managers::OptionalManager<Common::Managers::StatsManager>())
        stats->WaterfallStepTried(stepId, stepNumber, type);
}

}  // namespace Common::Waterfall
