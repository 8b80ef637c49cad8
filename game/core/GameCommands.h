#pragma once
// Automation commands that read the game itself (its screens); registered when the driver is active.
namespace game {
void RegisterCoreCommands();
}
