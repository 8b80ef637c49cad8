#pragma once
// The automation command that reads the game's screens: `state` (the current screen and the stack).
#include "engine/automation/AutomationDriver.h"

namespace game {

class CoreCommands {
public:
    static void State(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
};

}  // namespace game
