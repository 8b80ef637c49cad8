#pragma once
// Automation commands of the workshop: `car` (the workshop car and the state of every part),
// `tap-part NAME` (a tap where the part is seen, through the real touch and picking path, with the
// camera held still while it aims) and `minigame` (the hand repair in progress).
#include "engine/automation/AutomationDriver.h"

namespace game {

class WorkshopCommands {
public:
    static void Car(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
    static void TapPart(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
    static void Minigame(const eng::AutomationCommand& c, nlohmann::ordered_json& a);
};

}  // namespace game
