#pragma once
// Automation commands of the player's progress and jobs: `coins`, `deliveries`, `job` (the current job,
// or select an offer as the current one) and `jobs` (the offers, or generate them without opening the
// job list).
#include "engine/automation/AutomationDriver.h"

namespace game {

class EconomyCommands {
public:
    static void Coins(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
    static void Deliveries(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
    static void Job(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
    static void Jobs(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
};

}  // namespace game
