#pragma once
// Registers every automation command of the game with the engine's driver, in one table: the screens
// (`state`), progress and jobs, the workshop and the test drive. Does nothing without the driver.
namespace game {

class GameCommands {
public:
    static void Register();
};

}  // namespace game
