/*
 * Fills two shared tables of functions: WorkshopLinks, through which the test drive and the
 * minigame act on the workshop, and WorkshopExits, through which the overview opens those two.
 * Most of the functions turn into a push or pop on the state machine.
 */
#include "content/services/DriveServices.h"

#include "content/services/WorkshopServices.h"
#include "engine/core/Layers.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/screens/minigame/FixPartMinigameState.h"
#include "game/screens/testdrive/TestDrivePopupState.h"
#include "game/screens/testdrive/WorkshopLinks.h"
#include "game/screens/workshop/AnalysisResultsState.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/screens/workshop/WorkshopExits.h"
#include "game/workshop/RepairCarScene.h"

namespace content::services {

namespace {
using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

// Runs when a link is called, not when it is installed. Installing needs no state machine, but the
// links that push or pop do.
StateMachineManager* Machine() {
    return Manager::Get<StateMachineManager>();
}
}  // namespace

void InstallDriveServices() {
    // The layer the minigame camera alone sees.
    if (eng::LayerMask::NameToLayer("Render") < 0) eng::LayerMask::SetLayerName(9, "Render");
    auto& links = Gameplay::WorkshopLinks::Get();
    // The repair scene is read from the global on each call, so the link follows the current scene
    // and does nothing while there is none.
    links.enableAll = [](bool on) {
        if (auto& scene = Gameplay::GlobalData::repairCarScene) scene->EnableAll(on);
    };
    links.enableCar = [](bool on) {
        if (auto& scene = Gameplay::GlobalData::repairCarScene) scene->EnableCar(on);
    };
    links.popState = [] { Machine()->PopState(); };
    // Closes however many screens lie above the overview, where popState closes just one.
    links.popStatesUntilOverview = [] { Machine()->PopStatesUntil<RepairCarOverviewState>(); };
    links.pushGenericPopup = PushWorkshopPopup;
    links.pushWatchAdsPopup = PushWatchAdsPopup;
    links.pushAnalysisResults = [] { Machine()->PushState<AnalysisResultsState>(); };

    // The overview's ways into the test drive and the minigame.
    auto& exits = Gameplay::WorkshopExits::Get();
    exits.pushTestDrivePopup = [] { Machine()->PushState<TestDrivePopupState>(); };
    // The part travels in a start parameter, because PushState names the screen only by its type.
    exits.pushFixMinigame = [](Gameplay::Part* part) {
        auto parameter = std::make_shared<FixPartMinigameStateStartParameter>();
        parameter->part = part;
        Machine()->PushState<FixPartMinigameState>(parameter);
    };
}

}  // namespace content::services
