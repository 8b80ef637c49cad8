/*
 * Keeps the game's automation commands in one table and hands each row to the engine's driver. A
 * row joins the word a script sends, its usage text and the handler that fills the answer.
 * Register looks the driver up once and does not try again, so the driver must be among the
 * runtime's services before the call.
 */
#include "game/automation/GameCommands.h"

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Runtime.h"
#include "game/automation/CoreCommands.h"
#include "game/automation/DriveCommands.h"
#include "game/automation/EconomyCommands.h"
#include "game/automation/WorkshopCommands.h"

namespace game {

namespace {
struct Command {
    const char* name;
    const char* usage;
    // A plain function pointer, so a handler must be a static or free function of exactly this
    // signature.
    void (*handler)(const eng::AutomationCommand&, nlohmann::ordered_json&);
};

// `state` replaces the engine's own, which knows no screens.
constexpr Command COMMANDS[] = {
    {"state", "state", CoreCommands::State},
    {"coins", "coins", EconomyCommands::Coins},
    {"deliveries", "deliveries", EconomyCommands::Deliveries},
    {"job", "job [select I]", EconomyCommands::Job},
    {"jobs", "jobs [generate [N]]", EconomyCommands::Jobs},
    {"car", "car", WorkshopCommands::Car},
    {"tap-part", "tap-part NAME", WorkshopCommands::TapPart},
    {"minigame", "minigame", WorkshopCommands::Minigame},
    {"drive", "drive", DriveCommands::Drive},
};
}  // namespace

void GameCommands::Register() {
    auto* driver = eng::Runtime::Current().GetService<eng::AutomationDriver>();
    if (driver == nullptr) return;
    for (const Command& command : COMMANDS) driver->Register(command.name, command.usage, command.handler);
}

}  // namespace game
