#pragma once
// Automation commands of the player's progress: `coins`.
namespace game {

void RegisterEconomyCommands();

}  // namespace game
