#include "game/automation/DriveCommands.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Find.h"
#include "game/screens/testdrive/TestDriveState.h"
#include "game/vehicle/CarController.h"

namespace game {

void DriveCommands::Drive(const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
    c.ExpectArgs(0, 0, "drive");
    a["running"] = false;
    auto* state = eng::FindObjectOfType<TestDriveState>();
    if (state == nullptr || state->car() == nullptr) return;
    auto* controller = state->car()->GetComponent<Gameplay::CarController>();
    const eng::vec3 p = state->car()->transform()->position();
    a["running"] = true;
    a["distance"] = state->distance;
    a["maxDistance"] = state->maxDistance;
    a["speed"] = controller != nullptr ? controller->Speed : 0;
    a["position"] = {p.x, p.y, p.z};
    a["up"] = state->car()->transform()->up().y;
}

}  // namespace game
