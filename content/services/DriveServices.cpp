#include "content/services/DriveServices.h"

#include "game/core/StateMachineManager.h"
#include "game/screens/testdrive/DriveCommands.h"
#include "game/screens/testdrive/WorkshopLinks.h"

namespace content::services {

void InstallDriveServices() {
    using Common::Managers::Manager;
    using Common::Managers::StateMachineManager;
    auto& links = Gameplay::WorkshopLinks::Get();
    links.popState = [] { Manager::Get<StateMachineManager>()->PopState(); };
    Gameplay::RegisterDriveCommands();
}

}  // namespace content::services
