/*
 * Leaves the current screen for the loading screen, whose action then sets RepairCarOverviewState.
 */
#include "game/screens/jobs/WorkshopHandOver.h"

#include "game/core/LoadAsync.h"
#include "game/screens/kit/LoadLevelState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"

void EnterWorkshop() {
    LoadAsync::get()->Load<RepairCarOverviewState>();
}
