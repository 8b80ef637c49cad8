#pragma once
// The desktop executable's flags.
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/utils/LocalDateTime.h"

namespace app {

struct CommandLine {
    eng::EngineConfig engine;
    std::string scriptPath;  // --script FILE
    bool help = false;
    bool uiSample = false;   // --ui-sample: the UI toolkit's sample screen instead of the game
    std::string openedFrom;  // --opened-from DATA: started from the local notification with that data
    std::optional<Gameplay::LocalDateTime> clockStart;  // --clock: the local time at start
};

// Parses argv; returns an error message for a bad flag.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out);
const char* Usage();

}  // namespace app
