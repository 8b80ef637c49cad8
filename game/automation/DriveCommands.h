#pragma once
// The automation command `drive`: the running test drive's odometer, target, speed, the car's position
// and direction, how often it was put back on the road, and the road's nearest point and direction
// (QA scripts hold the pedals and the wheel with touches and read the progress here).
#include "engine/automation/AutomationDriver.h"

namespace game {

class DriveCommands {
public:
    static void Drive(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
};

}  // namespace game
