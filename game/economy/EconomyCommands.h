#pragma once
// Automation commands of the player's progress and jobs: `coins`, `job` (the current job, or select an
// offer as the current one) and `jobs` (the offers, or generate them without opening the job list).
namespace game {

void RegisterEconomyCommands();

}  // namespace game
