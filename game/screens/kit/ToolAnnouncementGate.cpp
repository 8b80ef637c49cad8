#include "game/screens/kit/ToolAnnouncementGate.h"

#include "game/core/StateMachineManager.h"
#include "game/screens/kit/BaseUIState.h"

bool ToolAnnouncementGate::IsOpen(const Common::Managers::StateMachineManager& machine) {
    auto* gate = dynamic_cast<const ToolAnnouncementGate*>(machine.current());
    if (gate == nullptr || !gate->canShowToolAnnouncement()) return false;
    // A popup over a running job (the give-up question) is no place either: the job's own screens
    // replace what is on top, and the garage announces the tool once the job is over.
    for (const State* screen : machine.stack())
        if (dynamic_cast<const InJobScreen*>(screen) != nullptr) return false;
    return true;
}
