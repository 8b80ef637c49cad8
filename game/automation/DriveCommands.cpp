/*
 * Reports the test drive as one snapshot: the car's progress and pose first, then the nearest
 * place on the road. The answer grows in stages and an early return leaves a shorter one, so a
 * script tests `running` before reading the car's keys, and the presence of `road` before reading
 * that.
 */
#include "game/automation/DriveCommands.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Find.h"
#include "game/screens/testdrive/TestDriveState.h"
#include "game/screens/testdrive/TestWorldConfig.h"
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
    // A car without a controller also reports 0, the same as one standing still.
    a["speed"] = controller != nullptr ? controller->Speed : 0;
    a["position"] = {p.x, p.y, p.z};
    a["up"] = state->car()->transform()->up().y;
    const eng::vec3 f = state->car()->transform()->forward();
    a["forward"] = {f.x, f.y, f.z};
    a["resets"] = state->resets;
    // Where the road runs nearest to the car, for a driver that follows it.
    auto* world = state->testWorld() != nullptr
                      ? state->testWorld()->GetComponent<Gameplay::TestWorldConfig>()
                      : nullptr;
    if (world == nullptr || world->road.Empty()) return;
    const eng::Transform* frame = state->testWorld()->transform();
    // The road line is kept in the test world's local space: the car's position goes in through
    // the inverse transform, and the place found is turned back into world space.
    const Gameplay::RoadLine::Place place = world->road.Nearest(frame->InverseTransformPoint(p));
    const eng::vec3 at = frame->TransformPoint(place.position),
                    along = frame->TransformDirection(place.forward);
    a["road"] = {{"point", {at.x, at.y, at.z}}, {"forward", {along.x, along.y, along.z}}};
}

}  // namespace game
