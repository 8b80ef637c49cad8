#pragma once
namespace Gameplay {
// Automation: `car` (the workshop car and the state of every part) and `tap-part NAME` (a tap where
// the part is seen, through the real touch and picking path).
void RegisterWorkshopCommands();
}  // namespace Gameplay
