#pragma once
// The end of a job replaces one screen with the next (failure, loading, garage hub). Screens opened above
// the repair overview (a shop, the replace screen, the test drive, a popup) would stay under those and
// under the garage hub afterwards, so they are closed first and the overview itself is the one replaced.
namespace Common::Managers {
class StateMachineManager;
}

namespace content::services {

// Queues the pops down to the repair overview when it is on the stack below the current screen.
void CloseScreensAboveRepairOverview(Common::Managers::StateMachineManager& machine);

}  // namespace content::services
