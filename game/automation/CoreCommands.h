#pragma once
// The automation command that reads the game's screens: `state` (the current screen and the stack).
#include <nlohmann/json_fwd.hpp>

namespace eng {
struct AutomationCommand;
}

namespace game {

class CoreCommands {
public:
    static void State(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
};

}  // namespace game
