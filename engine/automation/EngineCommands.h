#pragma once
// The engine's own automation commands: `frames`, `wait`, `state` (no screens at this floor), `quit`,
// `kill` and `prefs`.
namespace eng {

class AutomationDriver;
class Prefs;

class EngineCommands {
public:
    // `frameTime` is the virtual clock's step, which `wait` turns seconds into frames with.
    static void Register(AutomationDriver& driver, Prefs& store, double frameTime);
};

}  // namespace eng
