/*
 * Answers with the type names of the current screen and the stacked ones, read from the state
 * machine in the managers container; it changes nothing.
 */
#include "game/automation/CoreCommands.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Find.h"
#include "game/core/StateMachineManager.h"

namespace game {

void CoreCommands::State(const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
    c.ExpectArgs(0, 0, "state");
    using Common::Managers::StateMachineManager;
    // Both keys are filled before the early return, so a script reads null and an empty list, not
    // missing keys, when there is no state machine.
    a["current"] = nullptr;
    a["stack"] = nlohmann::ordered_json::array();
    // Before the managers exist there is no screen yet; asking must not make a container.
    auto* container = eng::FindObjectOfType<Common::Managers::ManagersContainer>();
    if (container == nullptr || !container->ContainsManager<StateMachineManager>()) return;
    auto* machine = container->GetManager<StateMachineManager>();
    if (::State* current = machine->current()) a["current"] = eng::ShortTypeName(typeid(*current));
    for (::State* s : machine->stack()) a["stack"].push_back(eng::ShortTypeName(typeid(*s)));
}

}  // namespace game
