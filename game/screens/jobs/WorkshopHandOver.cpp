#include "game/screens/jobs/WorkshopHandOver.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/core/LoadLevelState.h"
#include "game/core/StateMachineManager.h"

// TEMPORARY hand-over until the repair overview screen is part of the build: the loading screen shows
// and its action only reports that the workshop is missing. Replace the body with
// `LoadAsync::get()->Load<RepairCarOverviewState>();` once that screen exists.
void EnterWorkshop() {
    auto parameter = std::make_shared<LoadLevelStateStartParameter>();
    parameter->onLoadAction = [] { eng::Log::Warning("The repair overview is not part of this build yet."); };
    Common::Managers::Manager::Get<Common::Managers::StateMachineManager>()->SetState<LoadLevelState>(
        parameter);
}
