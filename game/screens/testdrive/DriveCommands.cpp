/*
 * Answers an automation query with a snapshot of the current test drive; without an automation
 * driver nothing is registered.
 */
#include "game/screens/testdrive/DriveCommands.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "game/screens/testdrive/TestDriveState.h"
#include "game/vehicle/CarController.h"

namespace Gameplay {

void RegisterDriveCommands() {
    auto* driver = eng::Runtime::Current().GetService<eng::AutomationDriver>();
    if (driver == nullptr) return;
    driver->Register("drive", "drive", [](const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(0, 0, "drive");
        a["running"] = false;
        // Looked up anew at each command, since a drive can start or end in between; without a
        // state or a car the answer is just running = false.
        auto* state = eng::FindObjectOfType<TestDriveState>();
        if (state == nullptr || state->car() == nullptr) return;
        auto* controller = state->car()->GetComponent<CarController>();
        const eng::vec3 p = state->car()->transform()->position();
        a["running"] = true;
        a["distance"] = state->distance;
        a["maxDistance"] = state->maxDistance;
        a["speed"] = controller != nullptr ? controller->Speed : 0;
        a["position"] = {p.x, p.y, p.z};
        // 1 is upright, 0 is lying on its side, -1 is on its roof.
        a["up"] = state->car()->transform()->up().y;
    });
}

}  // namespace Gameplay
