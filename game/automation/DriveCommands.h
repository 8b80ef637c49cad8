#pragma once
// The automation command `drive`: the running test drive's odometer, target, speed and the car's
// position (QA scripts hold the pedals with touches and read the progress here).
#include "engine/automation/AutomationDriver.h"

namespace game {

class DriveCommands {
public:
    static void Drive(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
};

}  // namespace game
