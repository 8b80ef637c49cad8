/*
 * Brings the screen stack back to the repair overview by closing what lies above it, and leaves
 * the stack alone when the overview is already on top or not there.
 */
#include "content/services/JobStack.h"

#include <algorithm>

#include "game/core/StateMachineManager.h"
#include "game/screens/workshop/RepairCarOverviewState.h"

namespace content::services {

void CloseScreensAboveRepairOverview(Common::Managers::StateMachineManager& machine) {
    if (machine.IsCurrentStateA<RepairCarOverviewState>()) return;
    const auto& stack = machine.stack();
    // Checked first, because popping towards a screen that is not on the stack would have nowhere
    // to stop.
    const bool inJob = std::any_of(stack.begin(), stack.end(), [](const State* s) {
        return dynamic_cast<const RepairCarOverviewState*>(s) != nullptr;
    });
    if (inJob) machine.PopStatesUntil<RepairCarOverviewState>();
}

}  // namespace content::services
